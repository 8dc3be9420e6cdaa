// Writers of one name that meet, in folders of every kind and across processes and users; a
// turn held by someone else; the permission bits a write leaves.
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <thread>

#include "archivos/escritura_atomica.hpp"
#include "core/espera_turno.hpp"
#include "os/carpeta_temporal.hpp"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using pruebas::bytes;
using pruebas::leer;

constexpr uid_t nadie = 65534;

// Runs `trabajo` in a child process as the user nobody; its exit code comes back, 77 when this
// machine cannot switch users. `vigia` runs here meanwhile, on a thread started after the fork
// (a fork while another thread allocates can leave the child stuck on the allocator's lock).
int como_otro_usuario(const std::function<int()>& trabajo,
                      const std::function<void(const std::atomic<bool>& sigue)>& vigia = {}) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        if (::setgid(nadie) != 0 || ::setuid(nadie) != 0) ::_exit(77);
        ::_exit(trabajo());
    }
    std::atomic<bool> sigue{true};
    std::thread hilo;
    if (vigia) hilo = std::thread([&] { vigia(sigue); });
    int estado = 0;
    const bool esperado = ::waitpid(hijo, &estado, 0) == hijo;
    sigue = false;
    if (hilo.joinable()) hilo.join();
    if (!esperado || !WIFEXITED(estado)) return -1;
    return WEXITSTATUS(estado);
}

// Content of writer `i`: its own length and its own bytes, so any mixture or cut shows.
std::vector<std::uint8_t> contenido_de(int i) {
    std::vector<std::uint8_t> datos((64u << 10) + static_cast<std::size_t>(i) * 4099u);
    for (std::size_t k = 0; k < datos.size(); ++k) datos[k] = static_cast<std::uint8_t>(i * 37 + (k % 251));
    return datos;
}

// Which writer's content the file holds whole, or -1.
int de_quien(const std::string& hay, int escritores) {
    for (int i = 0; i < escritores; ++i) {
        const std::vector<std::uint8_t> c = contenido_de(i);
        if (hay.size() == c.size() && std::memcmp(hay.data(), c.data(), c.size()) == 0) return i;
    }
    return -1;
}

class EscrituraPorTurnos : public pruebas::CarpetaTemporal {};

// 5 processes of 10 writers each write one name at once, as a user who may write into the
// folder but not read it (so nothing can lock the folder). A reader watches the target all
// along: it is never torn, and at the end it holds whole the content of a writer that was
// answered success.
TEST_F(EscrituraPorTurnos, CincuentaEscritoresDeUnNombreEnCarpetaDeSoloEscritura) {
    constexpr int procesos = 5, hilos = 10, escritores = procesos * hilos, rondas = 12;
    const fs::path buzon = raiz / "buzon";
    fs::create_directory(buzon);
    ASSERT_EQ(::chown(buzon.c_str(), nadie, nadie), 0);
    ASSERT_EQ(::chmod(buzon.c_str(), 0300), 0);
    const std::string destino = (buzon / "kelvara-diario.kelvara").string();

    // 0 pending, 1 success, 2 failure, per writer; shared with the children.
    auto* resultados = static_cast<std::atomic<int>*>(
        ::mmap(nullptr, escritores * sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(resultados, MAP_FAILED);
    for (int ronda = 0; ronda < rondas; ++ronda) {
        for (int i = 0; i < escritores; ++i) resultados[i] = 0;
        int rotos = 0;
        const auto lector = [&](const std::atomic<bool>& sigue) {
            while (sigue) {
                const std::string hay = leer(destino);
                if (!hay.empty() && de_quien(hay, escritores) < 0) ++rotos;
            }
        };
        const int salida = como_otro_usuario([&] {
            std::vector<pid_t> hijos;
            for (int p = 0; p < procesos; ++p) {
                const pid_t hijo = ::fork();
                if (hijo == 0) {
                    std::vector<std::thread> grupo;
                    for (int h = 0; h < hilos; ++h) {
                        grupo.emplace_back([&, i = p * hilos + h] {
                            Resultado<void> r = escribir_atomico(destino, contenido_de(i));
                            if (!r) std::fprintf(stderr, "writer %d: %s\n", i, r.mensaje().c_str());
                            resultados[i] = r ? 1 : 2;
                        });
                    }
                    for (auto& t : grupo) t.join();
                    ::_exit(0);
                }
                hijos.push_back(hijo);
            }
            int fallos = 0;
            for (pid_t h : hijos) {
                int estado = 0;
                fallos += ::waitpid(h, &estado, 0) != h || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0;
            }
            return fallos;
        }, lector);
        if (salida == 77) GTEST_SKIP() << "cannot take another user's identity here";
        ASSERT_EQ(salida, 0) << "round " << ronda << ": a writing process died";

        int exitos = 0;
        for (int i = 0; i < escritores; ++i) exitos += resultados[i] == 1;
        const int ultimo = de_quien(leer(destino), escritores);
        EXPECT_EQ(rotos, 0) << "round " << ronda << ": the reader saw a torn target";
        ASSERT_GE(ultimo, 0) << "round " << ronda << ": the target is not any one write whole";
        EXPECT_EQ(resultados[ultimo], 1) << "round " << ronda << ": the target holds a write answered as failed";
        EXPECT_EQ(exitos, escritores) << "round " << ronda << ": writers that did not get their turn";
        EXPECT_EQ(entradas_de(buzon), std::set<std::string>{"kelvara-diario.kelvara"}) << "round " << ronda;
    }
    ::munmap(resultados, escritores * sizeof(std::atomic<int>));
}

// What another user left under the temporary name goes when the folder lets us remove it,
// though we may not even open it; where the folder keeps others' files (the sticky bit), the
// write is refused with the removal's error and nothing else changes.
TEST_F(EscrituraPorTurnos, ElTemporalDeOtroUsuarioSeQuitaSiLaCarpetaLoPermite) {
    struct Caso {
        const char* carpeta;
        mode_t modo;
        std::string mensaje;  // empty: success
    };
    const Caso casos[] = {
        {"comun", 0777, ""},
        {"con_sticky", 01777, "No se pudo escribir el archivo: Operation not permitted (os error 1)"},
    };
    for (const Caso& caso : casos) {
        const fs::path carpeta = raiz / caso.carpeta;
        fs::create_directory(carpeta);
        ASSERT_EQ(::chmod(carpeta.c_str(), caso.modo), 0);
        pruebas::escribir(carpeta / ".kelvara-a.json.parcial", "de root, cerrado");
        ASSERT_EQ(::chmod((carpeta / ".kelvara-a.json.parcial").c_str(), 0600), 0);
        const std::string destino = (carpeta / "kelvara-a.json").string();
        const int salida = como_otro_usuario([&] {
            Resultado<void> r = escribir_atomico(destino, bytes("respaldo"));
            if (r.mensaje() != caso.mensaje) {
                std::fprintf(stderr, "%s: %s\n", caso.carpeta, r.mensaje().c_str());
                return 1;
            }
            return 0;
        });
        if (salida == 77) GTEST_SKIP() << "cannot take another user's identity here";
        EXPECT_EQ(salida, 0) << caso.carpeta;
        if (caso.mensaje.empty()) {
            EXPECT_EQ(leer(carpeta / "kelvara-a.json"), "respaldo") << caso.carpeta;
            EXPECT_EQ(entradas_de(carpeta), std::set<std::string>{"kelvara-a.json"}) << caso.carpeta;
        } else {
            EXPECT_EQ(leer(carpeta / ".kelvara-a.json.parcial"), "de root, cerrado") << caso.carpeta;
            EXPECT_EQ(entradas_de(carpeta), std::set<std::string>{".kelvara-a.json.parcial"}) << caso.carpeta;
        }
    }
}

// Another process holds the lock of what lies under the temporary name, and of the folder too,
// and never lets go. That write gives up after the bounded wait with a clear message; writes
// of other names, here and in another folder, go on meanwhile.
TEST_F(EscrituraPorTurnos, UnBloqueoAjenoNoDetieneNadaMasQueEseNombreYSoloUnTiempo) {
    fs::create_directory(raiz / "otra");
    pruebas::escribir(raiz / "kelvara-a.json", "viejo");
    pruebas::escribir(raiz / ".kelvara-a.json.parcial", "ajeno");
    int aviso[2];
    ASSERT_EQ(::pipe(aviso), 0);
    const pid_t dueno = ::fork();
    if (dueno == 0) {
        const int archivo = ::open(ruta(".kelvara-a.json.parcial").c_str(), O_RDONLY);
        const int carpeta = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        const bool tomado = ::flock(archivo, LOCK_EX) == 0 && ::flock(carpeta, LOCK_EX) == 0;
        (void)!::write(aviso[1], tomado ? "1" : "0", 1);
        ::pause();
        ::_exit(0);
    }
    char tomado = '0';
    ASSERT_EQ(::read(aviso[0], &tomado, 1), 1);
    ASSERT_EQ(tomado, '1');

    std::future<Resultado<void>> bloqueada = std::async(std::launch::async, [&] {
        return escribir_atomico(ruta("kelvara-a.json"), bytes("nuevo"));
    });
    Resultado<void> aqui = escribir_atomico(ruta("kelvara-b.json"), bytes("b"));
    Resultado<void> alla = escribir_atomico(ruta("otra/kelvara-c.json"), bytes("c"));
    const bool seguia_esperando = bloqueada.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
    const bool termino = bloqueada.wait_for(espera_turno::limite + std::chrono::seconds(30)) == std::future_status::ready;
    ::kill(dueno, SIGKILL);
    ::waitpid(dueno, nullptr, 0);
    ASSERT_TRUE(termino) << "the write waited past its bound";

    EXPECT_TRUE(aqui) << aqui.mensaje();
    EXPECT_TRUE(alla) << alla.mensaje();
    EXPECT_TRUE(seguia_esperando) << "the other writes must not have waited for the held one";
    Resultado<void> r = bloqueada.get();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.mensaje(),
              "No se pudo guardar el archivo: otro programa lo está usando; inténtelo de nuevo en un momento.");
    EXPECT_EQ(leer(raiz / "kelvara-a.json"), "viejo");
    EXPECT_EQ(leer(raiz / ".kelvara-a.json.parcial"), "ajeno") << "a held file is not taken away";

    // Once the holder is gone, the next write of the name clears what it left.
    ASSERT_TRUE(escribir_atomico(ruta("kelvara-a.json"), bytes("nuevo")));
    EXPECT_EQ(leer(raiz / "kelvara-a.json"), "nuevo");
    EXPECT_EQ(entradas(), (std::set<std::string>{"kelvara-a.json", "kelvara-b.json", "otra"}));
}

// A replaced file keeps its bits; a new one gets what the umask gives.
TEST_F(EscrituraPorTurnos, PermisosDelArchivo) {
    struct Caso {
        const char* descripcion;
        int modo_previo;  // -1: no file before
        mode_t umask;
        mode_t esperado;
    };
    const Caso casos[] = {
        {"a private backup stays private", 0600, 022, 0600},
        {"a group-readable one stays so", 0640, 077, 0640},
        {"a new file, umask 022", -1, 022, 0644},
        {"a new file, umask 077", -1, 077, 0600},
    };
    for (const Caso& caso : casos) {
        const std::string destino = ruta("kelvara-modo.json");
        fs::remove(destino);
        if (caso.modo_previo >= 0) {
            pruebas::escribir(destino, "viejo");
            ASSERT_EQ(::chmod(destino.c_str(), static_cast<mode_t>(caso.modo_previo)), 0);
        }
        // The umask is the process's: set it in a child of its own.
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            ::umask(caso.umask);
            ::_exit(escribir_atomico(destino, bytes("nuevo")) ? 0 : 1);
        }
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << caso.descripcion;
        struct stat datos {};
        ASSERT_EQ(::stat(destino.c_str(), &datos), 0);
        EXPECT_EQ(datos.st_mode & 07777, caso.esperado) << caso.descripcion;
        EXPECT_EQ(leer(destino), "nuevo") << caso.descripcion;
    }
}

}  // namespace
}  // namespace kelvara
