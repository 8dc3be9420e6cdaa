/*
 * Routes a page's command to its function by name. despachar_comando looks the name up in the
 * command table, moves the request into a task and returns without waiting for it; a pool thread
 * then runs the entry function, which does the work and resolves or rejects the request. Folder
 * queries also get a queue name, which keeps calls on one folder in order.
 */
#include "host/despacho.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "archivos/argumentos.hpp"
#include "archivos/carpeta.hpp"
#include "archivos/carpeta_escribir.hpp"
#include "archivos/dialogos.hpp"
#include "archivos/entrega_pdf.hpp"
#include "framework/tasks.hpp"

namespace kelvara {
namespace {

using framework::InvokeRequest;

// Answers for commands that yield no value: null on success, the error text on failure.
void responder(InvokeRequest& solicitud, const Resultado<void>& resultado) {
    if (resultado) {
        solicitud.responder.resolve(nullptr);
    } else {
        solicitud.responder.reject(resultado.mensaje());
    }
}

void carpeta_escribir_entrada(InvokeRequest& s) { responder(s, carpeta_escribir(s.body, s.headers)); }

// Each failure returns straight after its reject, so the request is answered once and the folder
// is not read with a bad argument; the other entries that read arguments do the same.
void carpeta_listar_entrada(InvokeRequest& s) {
    Resultado<std::string> carpeta = argumento_requerido(s.body, "carpeta_listar", "carpeta");
    if (!carpeta) return s.responder.reject(carpeta.mensaje());
    Resultado<std::vector<std::string>> nombres = carpeta_listar(*carpeta);
    if (!nombres) return s.responder.reject(nombres.mensaje());
    s.responder.resolve(*nombres);
}

void carpeta_existe_entrada(InvokeRequest& s) {
    Resultado<std::string> carpeta = argumento_requerido(s.body, "carpeta_existe", "carpeta");
    if (!carpeta) return s.responder.reject(carpeta.mensaje());
    Resultado<std::optional<std::string>> nombre = argumento_opcional(s.body, "carpeta_existe", "nombre");
    if (!nombre) return s.responder.reject(nombre.mensaje());
    s.responder.resolve(carpeta_existe(*carpeta, *nombre));
}

void carpeta_borrar_entrada(InvokeRequest& s) {
    Resultado<std::string> carpeta = argumento_requerido(s.body, "carpeta_borrar", "carpeta");
    if (!carpeta) return s.responder.reject(carpeta.mensaje());
    Resultado<std::string> nombre = argumento_requerido(s.body, "carpeta_borrar", "nombre");
    if (!nombre) return s.responder.reject(nombre.mensaje());
    responder(s, carpeta_borrar(*carpeta, *nombre));
}

void elegir_carpeta_entrada(InvokeRequest& s) {
    Resultado<std::optional<std::string>> titulo = argumento_opcional(s.body, "elegir_carpeta", "titulo");
    if (!titulo) return s.responder.reject(titulo.mensaje());
    responder(s, elegir_carpeta(*titulo));
}

void guardar_como_entrada(InvokeRequest& s) { responder(s, guardar_como(s.body, s.headers)); }

void abrir_pdf_entrada(InvokeRequest& s) { responder(s, abrir_pdf(s.body, s.headers)); }

// sincrono commands wait their turn in a queue per folder; asincrono ones go straight to the pool,
// with no order among themselves or against the queued ones. Neither kind runs on the calling
// thread.
enum class Forma { sincrono, asincrono };

// The queue of a folder query: its `carpeta` text as sent, or one queue for calls without it.
std::string cola_de(const InvokeRequest& s) {
    const auto* argumentos = std::get_if<nlohmann::json>(&s.body);
    if (argumentos && argumentos->is_object()) {
        auto carpeta = argumentos->find("carpeta");
        // The folder text "notas" gives the queue "carpeta:notas". The colon keeps even an empty
        // text, which gives "carpeta:", apart from the shared queue "carpeta".
        if (carpeta != argumentos->end() && carpeta->is_string()) return "carpeta:" + carpeta->get<std::string>();
    }
    return "carpeta";
}

struct Comando {
    std::string_view nombre;
    Forma forma;
    void (*entrada)(InvokeRequest&);
};

// A new command needs a row and a larger count: too many rows do not compile, while too large a
// count leaves a last entry with an empty name and a null function.
constexpr std::array<Comando, 7> tabla_de_comandos{{
    {"carpeta_escribir", Forma::asincrono, &carpeta_escribir_entrada},
    {"carpeta_listar", Forma::sincrono, &carpeta_listar_entrada},
    {"carpeta_existe", Forma::sincrono, &carpeta_existe_entrada},
    {"carpeta_borrar", Forma::sincrono, &carpeta_borrar_entrada},
    {"elegir_carpeta", Forma::asincrono, &elegir_carpeta_entrada},
    {"guardar_como", Forma::asincrono, &guardar_como_entrada},
    {"abrir_pdf", Forma::asincrono, &abrir_pdf_entrada},
}};

}  // namespace

bool despachar_comando(InvokeRequest solicitud) {
    for (const Comando& comando : tabla_de_comandos) {
        if (comando.nombre != solicitud.name) continue;
        // Worked out before the next line moves the request into the task; afterwards its body
        // could no longer be relied on.
        std::string cola = comando.forma == Forma::sincrono ? cola_de(solicitud) : std::string();
        auto tarea = [entrada = comando.entrada, s = std::move(solicitud)]() mutable { entrada(s); };
        if (comando.forma == Forma::sincrono) {
            // Off the window thread, so a hung drive cannot freeze the window; in the order of
            // the calls for each folder, so the page sees the answers it saw when they ran here.
            framework::spawn_blocking_in_order(cola, std::move(tarea));
        } else {
            framework::spawn_blocking(std::move(tarea));
        }
        return true;
    }
    return false;
}

}  // namespace kelvara
