// Faults of the disk and of the writing process, made real or injected at the system calls.
#include "archivos/escritura_atomica.hpp"

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "archivos/carpeta_escribir.hpp"
#include "os/carpeta_temporal.hpp"
#include "os/llamadas_vigiladas.hpp"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using pruebas::bytes;
using pruebas::Decision;
using pruebas::leer;
using pruebas::Llamada;

// A rename can reach the kernel through more than one system call, so the number is looked up in a
// list.
bool es_renombrar(long numero) {
    const std::vector<long> todas = pruebas::llamadas_de_renombrar();
    return std::find(todas.begin(), todas.end(), numero) != todas.end();
}

// The calls put before the deciding function. A test that wants to rule on another call must add
// its number here.
std::vector<long> llamadas_de_escritura() {
    std::vector<long> numeros = pruebas::llamadas_de_renombrar();
    numeros.insert(numeros.end(), {SYS_write, SYS_fsync, SYS_fdatasync, SYS_flock});
    return numeros;
}

class EscrituraConFallas : public pruebas::CarpetaTemporal {
protected:
    std::string destino() const { return ruta("kelvara-a.json"); }
    // Must match the name escribir_atomico builds: a dot, the target's name and ".parcial", in the
    // same folder. The deciders recognise the temporary file by comparing against this path.
    std::string temporal() const { return ruta(".kelvara-a.json.parcial"); }

    // Writes `contenido` over "viejo" while `decidir` rules on the writing thread's calls.
    Resultado<void> escribir_vigilado(const std::string& contenido,
                                      const std::function<Decision(const Llamada&)>& decidir) {
        // Restored on every call, so a test that loops over cases starts each from the same old
        // content.
        pruebas::escribir(destino(), "viejo");
        // Stays in place if the watched function never runs, so a missing run cannot pass for a
        // success.
        Resultado<void> resultado = error("not run");
        const std::vector<std::uint8_t> datos = bytes(contenido);
        motivo = pruebas::vigilar_llamadas(llamadas_de_escritura(), decidir,
                                          [&] { resultado = escribir_atomico(destino(), datos); });
        return resultado;
    }

    // Why the calls could not be watched, or empty when they were. Look at it before the result,
    // which means nothing otherwise.
    std::string motivo;
};

TEST_F(EscrituraConFallas, ElTemporalLlegaAlDispositivoAntesDelRenombreYLaCarpetaDespues) {
    std::vector<std::string> orden;
    const std::string nuevo(100000, 'n');
    Resultado<void> r = escribir_vigilado(nuevo, [&](const Llamada& llamada) {
        if (llamada.numero == SYS_fsync || llamada.numero == SYS_fdatasync) {
            const std::string ruta = pruebas::ruta_de_descriptor(llamada.argumentos[0]);
            orden.push_back(ruta == temporal() ? "flush temporary" : ruta == dir ? "flush folder" : "flush " + ruta);
            if (ruta == temporal()) {
                // The target must still be the old file while the new bytes are being flushed.
                EXPECT_EQ(leer(destino()), "viejo");
            }
        } else if (es_renombrar(llamada.numero)) {
            orden.push_back("rename");
            EXPECT_EQ(leer(temporal()), nuevo) << "all the bytes are in place before the rename";
        }
        return Decision::seguir();
    });
    if (!motivo.empty()) GTEST_SKIP() << motivo;
    ASSERT_TRUE(r) << r.mensaje();
    // The order is the guarantee. Renaming before the first flush could leave the name on bytes
    // that never reached the device after a power cut; without the last flush the rename itself
    // could be lost.
    EXPECT_EQ(orden, (std::vector<std::string>{"flush temporary", "rename", "flush folder"}));
    EXPECT_EQ(leer(destino()), nuevo);
}

// A failed write removes its temporary file, so a full stick keeps no dead bytes and the next
// write of the name starts clean (it used to stay, to be reused by that next write).
TEST_F(EscrituraConFallas, CadaLlamadaQueFalla) {
    struct Caso {
        // Names the case in failure output.
        const char* descripcion;
        // `ruta` is the path behind the descriptor for writes and flushes, and empty for the other
        // calls.
        std::function<Decision(const std::string& ruta, const Llamada&)> decidir;
        std::string mensaje;  // empty: success
    };
    // Builds a decider that applies `d` to writes of the temporary file. `d` is captured by value
    // because the returned function outlives this call.
    auto al_escribir_temporal = [this](Decision d) {
        return [this, d](const std::string& ruta, const Llamada& llamada) {
            return llamada.numero == SYS_write && ruta == temporal() ? d : Decision::seguir();
        };
    };
    // The message shows the stage: "escribir" up to the flush, "guardar" for the rename. Once the
    // rename is done the new content is in place, so a failed flush of the folder still counts as
    // success.
    const Caso casos[] = {
        {"the temporary file's flush fails",
         [this](const std::string& ruta, const Llamada& llamada) {
             // Matches SYS_fsync alone, while the order test above also accepts SYS_fdatasync. If
             // the writer changes call, this case has to change with it.
             return llamada.numero == SYS_fsync && ruta == temporal() ? Decision::fallar(EIO) : Decision::seguir();
         },
         "No se pudo escribir el archivo: Input/output error (os error 5)"},
        {"a write takes no byte", al_escribir_temporal(Decision::devolver(0)),
         "No se pudo escribir el archivo: failed to write whole buffer"},
        {"the disk is full", al_escribir_temporal(Decision::fallar(ENOSPC)),
         "No se pudo escribir el archivo: No space left on device (os error 28)"},
        {"the rename is refused",
         [](const std::string&, const Llamada& llamada) {
             return es_renombrar(llamada.numero) ? Decision::fallar(EIO) : Decision::seguir();
         },
         "No se pudo guardar el archivo: Input/output error (os error 5)"},
        {"the folder's flush fails after the rename",
         [this](const std::string& ruta, const Llamada& llamada) {
             return llamada.numero == SYS_fsync && ruta == dir ? Decision::fallar(EIO) : Decision::seguir();
         },
         ""},
        {"the file system keeps no locks (the write uses a file of its own)",
         [](const std::string&, const Llamada& llamada) {
             return llamada.numero == SYS_flock ? Decision::fallar(ENOLCK) : Decision::seguir();
         },
         ""},
    };
    const std::string nuevo = "contenido nuevo";
    for (const Caso& caso : casos) {
        Resultado<void> r = escribir_vigilado(nuevo, [&](const Llamada& llamada) {
            // For these calls the first argument is a descriptor. Renames take other arguments
            // first, so looking up a path from them would be meaningless.
            const bool con_descriptor = llamada.numero == SYS_write || llamada.numero == SYS_fsync ||
                                        llamada.numero == SYS_fdatasync;
            return caso.decidir(con_descriptor ? pruebas::ruta_de_descriptor(llamada.argumentos[0]) : "", llamada);
        });
        if (!motivo.empty()) GTEST_SKIP() << motivo;
        if (caso.mensaje.empty()) {
            EXPECT_TRUE(r) << caso.descripcion << ": " << r.mensaje();
            EXPECT_EQ(leer(destino()), nuevo) << caso.descripcion;
        } else {
            ASSERT_FALSE(r) << caso.descripcion;
            EXPECT_EQ(r.mensaje(), caso.mensaje) << caso.descripcion;
            EXPECT_EQ(leer(destino()), "viejo") << caso.descripcion;
        }
        // Compares the whole folder, so a temporary file left behind shows after a success as well
        // as after a failure.
        EXPECT_EQ(entradas(), std::set<std::string>{"kelvara-a.json"}) << caso.descripcion << ": nothing else stays";
    }
}

TEST_F(EscrituraConFallas, EscriturasCortasEInterrumpidas) {
    std::string nuevo;
    // 168,890 bytes in all. At 4,099 at most per write that takes 42 writes that succeed, and with
    // every third call interrupted the 42nd is call 62, well over the 30 required below.
    for (int i = 0; i < 30000; ++i) nuevo += std::to_string(i) + ",";
    int llamadas = 0;
    Resultado<void> r = escribir_vigilado(nuevo, [&](const Llamada& llamada) {
        if (llamada.numero != SYS_write || pruebas::ruta_de_descriptor(llamada.argumentos[0]) != temporal()) {
            return Decision::seguir();
        }
        // An interrupted call has taken no bytes: the writer must repeat it from the same place.
        if (++llamadas % 3 == 0) return Decision::fallar(EINTR);
        // Take part of the bytes only, as a slow device may.
        const auto fd = static_cast<int>(llamada.argumentos[0]);
        const auto* datos = reinterpret_cast<const void*>(llamada.argumentos[1]);
        // The real write happens here, on the same descriptor, so the file offset moves on. The
        // writer is then handed the short count and has to continue with the rest.
        return Decision::devolver(::write(fd, datos, std::min<std::uint64_t>(llamada.argumentos[2], 4099)));
    });
    if (!motivo.empty()) GTEST_SKIP() << motivo;
    ASSERT_TRUE(r) << r.mensaje();
    EXPECT_GT(llamadas, 30);
    EXPECT_EQ(leer(destino()), nuevo);
}

// Two contents that differ everywhere and in length, so any mixture shows.
std::vector<std::uint8_t> contenido_grande(std::size_t largo, std::uint32_t semilla) {
    std::vector<std::uint8_t> datos(largo);
    std::mt19937 azar(semilla);
    // Keeps the low byte of each draw. A fixed seed gives the same bytes every time.
    for (auto& b : datos) b = static_cast<std::uint8_t>(azar());
    return datos;
}

TEST_F(EscrituraConFallas, ProcesoMatadoAMitadDeEscrituraDejaLoViejoOLoNuevoCompleto) {
    // 12 MiB and 9 MiB: big enough for a kill to land inside a write, and of different lengths.
    const std::vector<std::uint8_t> a = contenido_grande(12u << 20, 1), b = contenido_grande(9u << 20, 2);
    // Puts a whole file in place first, so a kill before any rewrite finishes still finds `a`.
    ASSERT_TRUE(escribir_atomico(destino(), a));
    std::mt19937 azar(20261231);
    int vistos_a = 0, vistos_b = 0;
    for (int ronda = 0; ronda < 40; ++ronda) {
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            // Never ends, so the child cannot fall through into the rest of the test. Even rounds
            // start with `b` and odd ones with `a`. A temporary file left by one kill is still
            // there for the next round's writes to deal with.
            for (bool turno = ronda % 2 == 0;; turno = !turno) (void)escribir_atomico(destino(), turno ? b : a);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(azar)));
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        // Only death by a signal is accepted; a child that exited by itself would have left the
        // loop.
        ASSERT_TRUE(WIFSIGNALED(estado)) << "the writer must still have been writing";

        const std::string hay = leer(destino());
        // The sizes are compared first, so memcmp never reads past the shorter content.
        auto igual = [&hay](const std::vector<std::uint8_t>& c) {
            return hay.size() == c.size() && std::memcmp(hay.data(), c.data(), c.size()) == 0;
        };
        const bool es_a = igual(a), es_b = igual(b);
        ASSERT_TRUE(es_a || es_b) << "round " << ronda << ": a torn target of " << hay.size() << " bytes";
        (es_a ? vistos_a : vistos_b)++;
    }
    // `a` was there from the start, so it is seeing `b` that proves some rewrite completed.
    EXPECT_GT(vistos_a, 0);
    EXPECT_GT(vistos_b, 0) << "the kills never caught a finished rewrite";
}

// A full stick: the failed backup leaves nothing behind, so the next one, of another name,
// still fits; a leftover that a killed write left is cleared by the next write of its name.
TEST_F(EscrituraConFallas, DiscoLlenoDeVerdad) {
    const fs::path montaje = raiz / "usb";
    fs::create_directory(montaje);
    // Mounting needs privilege, hence the skip.
    if (::mount("tmpfs", montaje.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    }
    const auto en_usb = [&](const char* nombre) { return (montaje / nombre).string(); };
    const std::vector<std::uint8_t> cuarto(256u << 10, 'c');
    Resultado<void> a = escribir_atomico(en_usb("kelvara-a.json"), cuarto);
    // 2 MiB cannot fit in the 1 MiB file system, so this write runs out of space for real.
    Resultado<void> lleno = escribir_atomico(en_usb("kelvara-b.json"), std::vector<std::uint8_t>(2u << 20, 'x'));
    Resultado<void> otro = escribir_atomico(en_usb("kelvara-c.json"), cuarto);
    // Two backups of 256 KiB plus this 300 KiB make 812 KiB. Another 256 would come to 1,068, over
    // the 1,024 available, so the next write must drop the leftover before storing its own bytes.
    pruebas::escribir(montaje / ".kelvara-b.json.parcial", std::string(300u << 10, 'r'));  // a killed write's
    Resultado<void> b = escribir_atomico(en_usb("kelvara-b.json"), cuarto);
    // Results are gathered before the unmount and asserted after it: a failed ASSERT returns at
    // once and would leave the file system mounted.
    const std::string tras_b = leer(montaje / "kelvara-b.json");
    const std::set<std::string> quedan = [&] {
        std::set<std::string> n;
        for (const auto& e : fs::directory_iterator(montaje)) n.insert(e.path().filename().string());
        return n;
    }();
    ::umount2(montaje.c_str(), MNT_DETACH);

    ASSERT_TRUE(a) << a.mensaje();
    ASSERT_FALSE(lleno);
    EXPECT_EQ(lleno.mensaje(), "No se pudo escribir el archivo: No space left on device (os error 28)");
    EXPECT_TRUE(otro) << "the failed write's bytes must not keep the space: " << otro.mensaje();
    EXPECT_TRUE(b) << b.mensaje();
    EXPECT_EQ(tras_b, std::string(cuarto.begin(), cuarto.end()));
    EXPECT_EQ(quedan, (std::set<std::string>{"kelvara-a.json", "kelvara-b.json", "kelvara-c.json"}));
}

TEST_F(EscrituraConFallas, CarpetaQuitadaAntesDeLaLlamada) {
    const fs::path usb = raiz / "usb";
    // Created and removed again, as if the stick had been pulled between choosing the folder and
    // writing.
    fs::create_directory(usb);
    fs::remove(usb);
    Resultado<void> r = carpeta_escribir(framework::InvokeBody(bytes("x")),
                                         framework::Headers{{"carpeta", usb.string()}, {"nombre", "kelvara-a.json"}});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.mensaje(), "La carpeta de respaldo no existe o no está conectada (¿se desconectó la USB?).");
    // The folder must not be made again, or the backup would land on the local disk under the
    // stick's path.
    EXPECT_FALSE(fs::exists(usb));
}

}  // namespace
}  // namespace kelvara
