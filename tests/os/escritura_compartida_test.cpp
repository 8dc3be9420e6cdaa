// Writes of one name that meet, and what may already lie under the temporary name.
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "archivos/carpeta.hpp"
#include "archivos/carpeta_escribir.hpp"
#include "archivos/escritura_atomica.hpp"
#include "os/carpeta_temporal.hpp"

namespace kelvara {
namespace {

using pruebas::bytes;
using pruebas::leer;
namespace fs = std::filesystem;

class EscrituraCompartida : public pruebas::CarpetaTemporal {};

TEST_F(EscrituraCompartida, DosEscriturasDelMismoNombreNoSeMezclan) {
    const std::string destino = ruta("kelvara-diario.kelvara");
    // 4 MiB of one letter and 1 MiB of another: a short write over a long one, or any
    // interleaving, shows in the length or the bytes.
    const std::vector<std::uint8_t> largo(4 << 20, 'A'), corto(1 << 20, 'B');
    for (int vuelta = 0; vuelta < 30; ++vuelta) {
        // Both threads spin on this flag, so their writes start as close together as possible.
        std::atomic<bool> listo{false};
        // Each thread fills its own result, and they are read only after both joins, so they need
        // no lock.
        Resultado<void> r_largo = error("no corrió"), r_corto = error("no corrió");
        std::thread a([&] {
            while (!listo) {
            }
            r_largo = escribir_atomico(destino, largo);
        });
        std::thread b([&] {
            while (!listo) {
            }
            r_corto = escribir_atomico(destino, corto);
        });
        listo = true;
        a.join();
        b.join();
        // Neither writer may be turned away: the one that meets the other has to wait and then
        // succeed.
        EXPECT_TRUE(r_largo) << (r_largo ? "" : r_largo.mensaje());
        EXPECT_TRUE(r_corto) << (r_corto ? "" : r_corto.mensaje());
        const std::string contenido = leer(destino);
        // Either may finish last, so both contents are accepted, but only whole.
        const bool entero = contenido == std::string(largo.begin(), largo.end()) ||
                            contenido == std::string(corto.begin(), corto.end());
        ASSERT_TRUE(entero) << "round " << vuelta << ": " << contenido.size() << " bytes, first '" << contenido.front()
                            << "', last '" << contenido.back() << "'";
        EXPECT_EQ(entradas(), std::set<std::string>{"kelvara-diario.kelvara"});
    }
}

TEST_F(EscrituraCompartida, LoQueOcupeElNombreTemporalSeReemplaza) {
    ASSERT_EQ(::mkfifo(ruta(".kelvara-tubo.kelvara.parcial").c_str(), 0600), 0);
    // A pipe with nobody reading would hold the write, and its worker, forever.
    pid_t hijo = ::fork();
    // The child confines a hang: opening a pipe for writing blocks until someone reads. After ten
    // seconds the alarm kills it, and WIFEXITED below turns false.
    if (hijo == 0) {
        ::alarm(10);
        ::_exit(escribir_atomico(ruta("kelvara-tubo.kelvara"), bytes("respaldo")) ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado)) << "the write hung on the pipe";
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(leer(raiz / "kelvara-tubo.kelvara"), "respaldo");
    // The pipe is gone from the folder, and the target has taken its place in the listing.
    EXPECT_EQ(entradas(), std::set<std::string>{"kelvara-tubo.kelvara"});
}

TEST_F(EscrituraCompartida, UnTemporalConOtroNombreODeOtroUsuarioNoSeReusa) {
    pruebas::escribir(raiz / "kelvara-a.kelvara", "viejo");
    // The temporary name is now a second name of the target itself. Writing through it would
    // destroy the old backup before the rename, and renaming between two links to one file does
    // nothing.
    fs::create_hard_link(raiz / "kelvara-a.kelvara", raiz / ".kelvara-a.kelvara.parcial");
    pruebas::escribir(raiz / "otro.txt", "ajeno");
    fs::create_hard_link(raiz / "otro.txt", raiz / ".kelvara-b.kelvara.parcial");
    pruebas::escribir(raiz / ".kelvara-c.kelvara.parcial", "de otro usuario");
    // Works only with privilege. The result is kept because the owner check at the end means
    // something only if the file really changed hands.
    const bool cambio_de_dueno = ::chown(ruta(".kelvara-c.kelvara.parcial").c_str(), 65534, 65534) == 0;

    ASSERT_TRUE(escribir_atomico(ruta("kelvara-a.kelvara"), bytes("nuevo")));
    ASSERT_TRUE(escribir_atomico(ruta("kelvara-b.kelvara"), bytes("respaldo b")));
    ASSERT_TRUE(escribir_atomico(ruta("kelvara-c.kelvara"), bytes("respaldo c")));
    EXPECT_EQ(leer(raiz / "kelvara-a.kelvara"), "nuevo");
    EXPECT_EQ(leer(raiz / "otro.txt"), "ajeno") << "a hard link under the temporary name is not written through";
    EXPECT_EQ(leer(raiz / "kelvara-b.kelvara"), "respaldo b");
    EXPECT_EQ(leer(raiz / "kelvara-c.kelvara"), "respaldo c");
    struct stat datos {};
    ASSERT_EQ(::stat(ruta("kelvara-c.kelvara").c_str(), &datos), 0);
    if (cambio_de_dueno) {
        EXPECT_EQ(datos.st_uid, ::geteuid()) << "the backup is not left to another user";
    }
    EXPECT_EQ(entradas(), (std::set<std::string>{"kelvara-a.kelvara", "kelvara-b.kelvara", "kelvara-c.kelvara",
                                                 "otro.txt"}));
}

// Write and search permission without read permission: enough to write, test and delete by
// name, as it is for any other program.
TEST_F(EscrituraCompartida, CarpetaSinPermisoDeLectura) {
    fs::create_directory(raiz / "buzon");
    // Set with chmod because the mode given at creation would be cut by the umask.
    ASSERT_EQ(::chmod((raiz / "buzon").c_str(), 0333), 0);
    pid_t hijo = ::fork();
    if (hijo == 0) {
        // The group goes first: once the user is given up, the process may no longer change its
        // group. Exit code 77 is kept for "cannot switch", and the count below reaches 4 at most,
        // so the two never clash.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
        const std::string buzon = ruta("buzon");
        const framework::Headers encabezados{{"carpeta", buzon}, {"nombre", "kelvara-a.kelvara"}};
        int fallos = 0;
        fallos += !carpeta_escribir(framework::InvokeBody(bytes("x")), encabezados);
        fallos += !carpeta_existe(buzon, std::string("kelvara-a.kelvara"));
        // The one line without `!`: a listing that succeeds here counts as a failure.
        fallos += carpeta_listar(buzon).ok();  // listing does need to read the folder
        // Comes last because it removes the file the earlier calls work with, and the folder is
        // expected to be empty at the end.
        fallos += !carpeta_borrar(buzon, "kelvara-a.kelvara");
        ::_exit(fallos);
    }
    int estado = 0;
    // The checks ran in the child, so their outcome reaches the test only as its exit code.
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    if (WEXITSTATUS(estado) == 77) GTEST_SKIP() << "cannot take another user's identity here";
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "checks that failed as another user";
    ::chmod((raiz / "buzon").c_str(), 0755);
    // Needs the 0755 set just above, since looking inside the folder takes read permission.
    EXPECT_TRUE(fs::is_empty(raiz / "buzon"));
}

}  // namespace
}  // namespace kelvara
