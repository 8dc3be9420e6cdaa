/*
 * Sends requests through despachar_comando and checks whether the command was taken, what was
 * answered and on which thread. llamar builds the request around a test channel, and the channel's
 * promise carries the answer to the future that esperar waits on. Names outside the command table
 * are released unanswered, while bad arguments to a known command come back as an error answer.
 * The folder calls also depend on their order, which one test checks by sending them all before
 * reading any result.
 */
#include "host/despacho.hpp"

#include "framework/tasks.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <algorithm>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace kelvara {
namespace {

using framework::Bytes;
using framework::InvokeRequest;
using nlohmann::json;

// One delivered answer, with the thread that ran deliver so that tests can tell it apart from
// their own.
struct Respuesta {
    bool exito;
    json valor;
    std::thread::id hilo;
};

struct CanalDePrueba final : framework::Responder::Channel {
    std::promise<Respuesta> promesa;
    void deliver(bool exito, std::string texto) override {
        // A promise takes one value, so a second delivery would throw. The text must be JSON,
        // error messages included, or the parse throws.
        promesa.set_value({exito, json::parse(texto), std::this_thread::get_id()});
    }
};

// The future becomes ready when an answer is delivered, and also, holding an exception, when the
// channel is destroyed without one.
struct Llamada {
    bool tomada;
    std::future<Respuesta> respuesta;
};

Llamada llamar(std::string nombre, framework::InvokeBody cuerpo, framework::Headers encabezados = {}) {
    // This pointer ends with llamar, so from then on only the responder side keeps the channel
    // alive. That is what turns a dropped request into a broken promise instead of an endless
    // wait.
    auto canal = std::make_shared<CanalDePrueba>();
    auto futuro = canal->promesa.get_future();
    InvokeRequest s{std::move(nombre), std::move(cuerpo), std::move(encabezados), {}, framework::Responder(canal)};
    bool tomada = despachar_comando(std::move(s));
    return {tomada, std::move(futuro)};
}

Respuesta esperar(Llamada& l) {
    // Once the answer is read the future is empty, so esperar can be used once per call.
    EXPECT_EQ(l.respuesta.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return l.respuesta.get();
}

// Gives the text expected when an argument cannot be decoded. For example, key "titulo" and
// command "elegir_carpeta" give "invalid args `titulo` for command `elegir_carpeta`: " followed by
// the detail.
std::string invalidos(const char* clave, const char* comando, const std::string& detalle) {
    return std::string("invalid args `") + clave + "` for command `" + comando + "`: " + detalle;
}

TEST(DespachoTest, NombresFueraDeLaTablaQuedanSinRespuesta) {
    // Names must match exactly: a capital, an outer space, a shortened name or one extra letter is
    // enough to leave the request untaken.
    for (const char* nombre : {"Carpeta_listar", " carpeta_listar", "carpeta_listar ", "carpeta", "carpeta_listarx",
                               "", "plugin:app|name"}) {
        Llamada l = llamar(nombre, json::object());
        EXPECT_FALSE(l.tomada) << nombre;
        // Released without an answer: the channel is gone and nothing was delivered.
        EXPECT_THROW(l.respuesta.get(), std::future_error) << nombre;
    }
}

// The folder queries leave the window thread (a hung drive must not freeze it), yet the
// calls on one folder are answered as if each ran to its end before the next began.
TEST(DespachoTest, LosSincronosRespondenFueraDelHiloEnElOrdenDeLasLlamadas) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("kelvara-despacho-" + std::to_string(::getpid()));
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    const std::string c = carpeta.string();
    struct Caso {
        const char* comando;
        json argumentos;
        json valor;
    };
    // The expected values hold only in this order: the file exists, is deleted, no longer exists,
    // the listing is empty, and a second delete fails. If the second carpeta_existe overtook the
    // delete, it would answer true instead of false.
    const Caso casos[] = {
        {"carpeta_existe", json{{"carpeta", c}, {"nombre", "kelvara-a"}}, true},
        {"carpeta_borrar", json{{"carpeta", c}, {"nombre", "kelvara-a"}}, nullptr},
        {"carpeta_existe", json{{"carpeta", c}, {"nombre", "kelvara-a"}}, false},
        {"carpeta_listar", json{{"carpeta", c}}, json::array()},
        {"carpeta_borrar", json{{"carpeta", c}, {"nombre", "kelvara-a"}},
         "No se pudo borrar: No such file or directory (os error 2)"},
        {"carpeta_listar", json::object(),
         invalidos("carpeta", "carpeta_listar", "command carpeta_listar missing required key carpeta")},
    };
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        // The sequence deletes the file, so each round makes it again. The temporary stream closes
        // at the end of the statement, before the first call is sent.
        std::ofstream(carpeta / "kelvara-a") << "x";
        std::vector<Llamada> llamadas;
        // All the calls go out before any answer is awaited. Waiting for each in turn would force
        // the order and hide a dispatcher that lets them overtake one another.
        for (const Caso& caso : casos) llamadas.push_back(llamar(caso.comando, caso.argumentos));
        for (std::size_t i = 0; i < std::size(casos); ++i) {
            ASSERT_TRUE(llamadas[i].tomada);
            Respuesta r = esperar(llamadas[i]);
            EXPECT_EQ(r.valor, casos[i].valor) << "vuelta " << vuelta << ", llamada " << i;
            EXPECT_NE(r.hilo, std::this_thread::get_id());
        }
    }
    std::filesystem::remove_all(carpeta);
}

TEST(DespachoTest, UnAsincronoQuedaTomadoAntesDeResponder) {
    // The answer cannot get through until the dispatcher has returned here.
    struct CanalRetenido final : framework::Responder::Channel {
        // deliver blocks on this future and reports whether it was released within ten seconds. An
        // answer given on the calling thread, before despachar_comando returned, would time out
        // and report false.
        std::shared_future<void> suelto;
        std::promise<bool> entregada;
        void deliver(bool, std::string) override {
            entregada.set_value(suelto.wait_for(std::chrono::seconds(10)) == std::future_status::ready);
        }
    };
    std::promise<void> soltar;
    auto canal = std::make_shared<CanalRetenido>();
    canal->suelto = soltar.get_future().share();
    // Taken now because the test gives up its pointer to the channel before it waits.
    std::future<bool> entregada = canal->entregada.get_future();
    EXPECT_TRUE(despachar_comando({"elegir_carpeta", json::object(), {}, {}, framework::Responder(canal)}));
    // From here the channel is kept alive by the dispatched request alone, so it must hold its
    // responder until it answers.
    canal.reset();
    soltar.set_value();
    // Longer than the ten seconds inside deliver, so a blocked delivery shows up as a false value
    // and not as a missing one.
    ASSERT_EQ(entregada.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(entregada.get());
}

TEST(DespachoTest, LosAsincronosRespondenDesdeUnaTarea) {
    Llamada l = llamar("elegir_carpeta", json::object());
    ASSERT_TRUE(l.tomada);
    Respuesta r = esperar(l);
    EXPECT_TRUE(r.exito);
    // The command succeeds with null here; it does not report an error.
    EXPECT_EQ(r.valor, nullptr);
    EXPECT_NE(r.hilo, std::this_thread::get_id());
}


TEST(DespachoTest, FallosDeDecodificacion) {
    struct Caso {
        const char* comando;
        framework::InvokeBody cuerpo;
        std::string mensaje;
    };
    // Keys are matched by exact case, and an array body counts as one without keys. The optional
    // titulo may be missing, yet a number in it is still an error, and so is a bytes body, even an
    // empty one.
    const Caso casos[] = {
        {"carpeta_listar", json::object(),
         invalidos("carpeta", "carpeta_listar", "command carpeta_listar missing required key carpeta")},
        {"carpeta_listar", json{{"carpeta", 5}},
         invalidos("carpeta", "carpeta_listar", "invalid type: integer `5`, expected a string")},
        {"carpeta_listar", json{{"carpeta", nullptr}},
         invalidos("carpeta", "carpeta_listar", "invalid type: null, expected a string")},
        {"carpeta_listar", Bytes{1, 2},
         invalidos("carpeta", "carpeta_listar",
                   "command carpeta_listar expected a value for key carpeta but the IPC call used a bytes payload")},
        {"carpeta_listar", json::array({"/"}),
         invalidos("carpeta", "carpeta_listar", "command carpeta_listar missing required key carpeta")},
        {"carpeta_listar", json{{"Carpeta", "/"}},
         invalidos("carpeta", "carpeta_listar", "command carpeta_listar missing required key carpeta")},
        // The first argument that fails decides.
        {"carpeta_borrar", json::object(),
         invalidos("carpeta", "carpeta_borrar", "command carpeta_borrar missing required key carpeta")},
        {"carpeta_borrar", json{{"carpeta", "/"}},
         invalidos("nombre", "carpeta_borrar", "command carpeta_borrar missing required key nombre")},
        {"carpeta_borrar", json{{"carpeta", "/"}, {"nombre", json::array()}},
         invalidos("nombre", "carpeta_borrar", "invalid type: a sequence, expected a string")},
        {"carpeta_existe", json{{"carpeta", "/"}, {"nombre", json::object()}},
         invalidos("nombre", "carpeta_existe", "invalid type: a map, expected a string")},
        {"elegir_carpeta", json{{"titulo", 5}},
         invalidos("titulo", "elegir_carpeta", "invalid type: integer `5`, expected a string")},
        {"elegir_carpeta", Bytes{},
         invalidos("titulo", "elegir_carpeta",
                   "command elegir_carpeta expected a value for key titulo but the IPC call used a bytes payload")},
        // Raw-body commands called with JSON.
        {"carpeta_escribir", json{{"carpeta", "/tmp"}, {"nombre", "kelvara-x"}}, "El archivo no llegó completo."},
        {"guardar_como", json::object(), "El archivo no llegó completo."},
        {"abrir_pdf", json::object(), "El archivo no llegó completo."},
    };
    for (const Caso& caso : casos) {
        Llamada l = llamar(caso.comando, caso.cuerpo);
        // A command with bad arguments still counts as taken: the failure travels in the answer,
        // not in the return value.
        ASSERT_TRUE(l.tomada) << caso.comando;
        Respuesta r = esperar(l);
        EXPECT_FALSE(r.exito) << caso.mensaje;
        EXPECT_EQ(r.valor, caso.mensaje);
    }
}

TEST(DespachoTest, ArgumentosOpcionalesAusentes) {
    struct Caso {
        const char* comando;
        json cuerpo;
        json valor;
    };
    // A null and a missing nombre are treated alike, and then carpeta_existe answers for the
    // folder itself, here "/". Unknown keys are ignored. For elegir_carpeta a body that is no
    // object, such as 7, merely means that no titulo was given.
    const Caso casos[] = {
        {"carpeta_existe", json{{"carpeta", "/"}, {"nombre", nullptr}}, true},
        {"carpeta_existe", json{{"carpeta", "/"}, {"otro", 1}}, true},
        {"elegir_carpeta", json::object(), nullptr},
        {"elegir_carpeta", json{{"titulo", nullptr}}, nullptr},
        {"elegir_carpeta", json{{"titulo", "Carpeta de respaldo"}}, nullptr},
        {"elegir_carpeta", json::array({1}), nullptr},
        {"elegir_carpeta", json(7), nullptr},
    };
    for (const Caso& caso : casos) {
        Llamada l = llamar(caso.comando, caso.cuerpo);
        Respuesta r = esperar(l);
        EXPECT_TRUE(r.exito) << caso.cuerpo.dump();
        EXPECT_EQ(r.valor, caso.valor) << caso.cuerpo.dump();
    }
}

TEST(DespachoTest, GuardarComoCompruebaCuerpoYNombre) {
    struct Caso {
        framework::InvokeBody cuerpo;
        framework::Headers encabezados;
        json valor;
        bool exito;
    };
    // The first row lacks both bytes and name and gets the message about the body, so the body is
    // checked first. Names are judged after percent decoding: "a%2Fb.pdf" becomes "a/b.pdf" and is
    // refused for its slash, and "%00" for the NUL. An empty bytes body is accepted.
    const Caso casos[] = {
        {json::object(), {}, "El archivo no llegó completo.", false},
        {Bytes{1}, {{"titulo", "x"}}, "Falta el dato «nombre».", false},
        {Bytes{1}, {{"nombre", ""}}, "Nombre de archivo no válido.", false},
        {Bytes{1}, {{"nombre", "a%2Fb.pdf"}}, "Nombre de archivo no válido.", false},
        {Bytes{1}, {{"nombre", "a\\b.pdf"}}, "Nombre de archivo no válido.", false},
        {Bytes{1}, {{"nombre", "a%00b.pdf"}}, "Nombre de archivo no válido.", false},
        {Bytes{1}, {{"nombre", "receta.pdf"}}, nullptr, true},
        {Bytes{}, {{"nombre", "receta.pdf"}, {"titulo", "Guardar"}}, nullptr, true},
    };
    for (const Caso& caso : casos) {
        Llamada l = llamar("guardar_como", caso.cuerpo, caso.encabezados);
        Respuesta r = esperar(l);
        EXPECT_EQ(r.exito, caso.exito) << caso.valor.dump();
        EXPECT_EQ(r.valor, caso.valor);
    }
}

}  // namespace
}  // namespace kelvara
