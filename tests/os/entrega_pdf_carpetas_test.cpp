/*
 * Exercises abrir_pdf by comparing the message it returns and then looking at what it left on
 * disk. Here even a good call ends in the error "Solo en Linux.", so that message stands for "the
 * PDF was stored" throughout. The fixture aims TMPDIR and USER at a private directory, and the
 * tests look for the resulting folder under it. Those variables belong to the whole process, so
 * the tests cannot run on parallel threads.
 */
#include "archivos/entrega_pdf.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using framework::Bytes;
using framework::Headers;

class EntregaPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before TMPDIR is replaced below. The process id keeps two runs at the same time
        // apart.
        tmp = fs::temp_directory_path() / ("kelvara-entrega-" + std::to_string(::getpid()));
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("USER", "ana", 1);
        ::unsetenv("USERNAME");
        // Just a path: nothing creates the folder here, so a test can tell whether abrir_pdf did.
        carpeta = tmp / "kelvara-impresion-ana";
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        // TMPDIR is already unset by now; otherwise the next SetUp would ask for a temporary
        // directory that no longer exists, and temp_directory_path() would throw.
        fs::remove_all(tmp);
    }

    static std::string mensaje(const Resultado<void>& r) { return r ? "(success)" : r.mensaje(); }

    // Sets access and modification time to `segundos` before now; a negative value gives a time in
    // the future. A failed ASSERT leaves this helper but not the test that called it.
    static void envejecer(const fs::path& ruta, long segundos) {
        const time_t t = ::time(nullptr) - segundos;
        struct timespec tiempos[2] = {{t, 0}, {t, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, ruta.c_str(), tiempos, AT_SYMLINK_NOFOLLOW), 0);
    }

    fs::path tmp;
    fs::path carpeta;
};

TEST_F(EntregaPdfTest, GuardaYRespondeSoloEnLinux) {
    // "%20" is decoded to a space and the missing extension is added, giving "receta Ana.pdf".
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{'%', 'P', 'D', 'F'}, {{"nombre", "receta%20Ana"}})), "Solo en Linux.");
    std::ifstream leido(carpeta / "receta Ana.pdf", std::ios::binary);
    std::string contenido((std::istreambuf_iterator<char>(leido)), {});
    EXPECT_EQ(contenido, "%PDF");
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{}, {})), "Solo en Linux.");
    EXPECT_EQ(fs::file_size(carpeta / "documento.pdf"), 0u) << "an empty body is stored as an empty file";
}

TEST_F(EntregaPdfTest, NombresRechazadosNoTocanElDisco) {
    struct Caso {
        framework::InvokeBody cuerpo;
        Headers encabezados;
        const char* mensaje;
    };
    // The first case has a good name but a JSON body. "a%5Cb" holds a backslash only once decoded,
    // so the check must follow the decoding. 201 letters is one over the limit; the next test
    // stores 200.
    const Caso casos[] = {
        {nlohmann::json::object(), {{"nombre", "a.pdf"}}, "El archivo no llegó completo."},
        {Bytes{1}, {{"nombre", ""}}, "Nombre de archivo no válido."},
        {Bytes{1}, {{"nombre", " \t "}}, "Nombre de archivo no válido."},
        {Bytes{1}, {{"nombre", "a/b"}}, "Nombre de archivo no válido."},
        {Bytes{1}, {{"nombre", "a%5Cb"}}, "Nombre de archivo no válido."},
        {Bytes{1}, {{"nombre", std::string(201, 'a')}}, "Nombre de archivo no válido."},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(mensaje(abrir_pdf(caso.cuerpo, caso.encabezados)), caso.mensaje);
        // The cases share one directory, so validation has to finish before the folder is created.
        EXPECT_FALSE(fs::exists(carpeta)) << caso.mensaje;
    }
}

TEST_F(EntregaPdfTest, NombreIlegibleDaElPredeterminado) {
    // The raw UTF-8 bytes of "ñ", not percent-encoded, make the name unreadable: that gives the
    // default name, not a rejection.
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {{"nombre", "a\xC3\xB1o.pdf"}})), "Solo en Linux.");
    EXPECT_TRUE(fs::exists(carpeta / "documento.pdf"));
    // Decodes to a space, "receta.PDF" and a tab. The extension test ignores case, so no second
    // ".pdf" is added.
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {{"nombre", "%20receta.PDF%09"}})), "Solo en Linux.");
    EXPECT_TRUE(fs::exists(carpeta / "receta.PDF")) << "trimmed before the extension test";
    // The limit applies before the extension is added: the stored name has 204 characters.
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {{"nombre", std::string(200, 'b')}})), "Solo en Linux.");
    EXPECT_TRUE(fs::exists(carpeta / (std::string(200, 'b') + ".pdf")));
}

TEST_F(EntregaPdfTest, CarpetaSegunElUsuario) {
    struct Caso {
        const char* user;
        const char* username;
        const char* carpeta;
    };
    // USERNAME counts only when USER is unset. An empty USER still wins, which leaves the bare
    // prefix in the third case.
    const Caso casos[] = {
        {nullptr, "ANA-PC", "kelvara-impresion-ANA-PC"},
        {nullptr, nullptr, "kelvara-impresion-usuario"},
        {"", "ANA-PC", "kelvara-impresion-"},
    };
    for (const Caso& caso : casos) {
        caso.user ? ::setenv("USER", caso.user, 1) : ::unsetenv("USER");
        caso.username ? ::setenv("USERNAME", caso.username, 1) : ::unsetenv("USERNAME");
        EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {})), "Solo en Linux.");
        EXPECT_TRUE(fs::exists(tmp / caso.carpeta / "documento.pdf")) << caso.carpeta;
    }
}

TEST_F(EntregaPdfTest, LimpiezaDeEntradasViejas) {
    fs::create_directories(carpeta / "subcarpeta-vieja");
    for (const char* nombre : {"justo.pdf", "vencido.pdf", "futuro.pdf", "solo-lectura.pdf"}) {
        std::ofstream(carpeta / nombre) << "x";
    }
    // A few seconds of margin on each side of the limit keep the test independent of timing.
    envejecer(carpeta / "justo.pdf", 43'200 - 5);
    // The limit is 43,200 seconds, twelve hours: the file aged 43,195 stays and this one, aged
    // 43,206, goes.
    envejecer(carpeta / "vencido.pdf", 43'201 + 5);
    envejecer(carpeta / "futuro.pdf", -3600);
    // Older than the limit, yet kept because it is a directory.
    envejecer(carpeta / "subcarpeta-vieja", 100'000);
    ::chmod((carpeta / "solo-lectura.pdf").c_str(), 0444);
    // Deleting depends on the permissions of the folder, not of the file, so mode 0444 must not
    // save it.
    envejecer(carpeta / "solo-lectura.pdf", 100'000);

    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {{"nombre", "nuevo"}})), "Solo en Linux.");
    EXPECT_TRUE(fs::exists(carpeta / "justo.pdf"));
    EXPECT_FALSE(fs::exists(carpeta / "vencido.pdf"));
    EXPECT_TRUE(fs::exists(carpeta / "futuro.pdf"));
    EXPECT_TRUE(fs::is_directory(carpeta / "subcarpeta-vieja"));
    EXPECT_FALSE(fs::exists(carpeta / "solo-lectura.pdf"));
    EXPECT_TRUE(fs::exists(carpeta / "nuevo.pdf"));
}

TEST_F(EntregaPdfTest, UnArchivoEnLugarDeLaCarpeta) {
    std::ofstream(carpeta) << "estorbo";
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {})), "No se pudo preparar el PDF: File exists (os error 17)");
}

TEST_F(EntregaPdfTest, LaCarpetaEsSoloDelUsuario) {
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {})), "Solo en Linux.");
    EXPECT_EQ(fs::status(carpeta).permissions() & fs::perms::all, fs::perms::owner_all);

    ::chmod(carpeta.c_str(), 0777);
    // The folder now exists with mode 0777, so the call has to tighten it and not just create it
    // privately.
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {})), "Solo en Linux.");
    EXPECT_EQ(fs::status(carpeta).permissions() & fs::perms::all, fs::perms::owner_all) << "closed again";
}

TEST_F(EntregaPdfTest, LaCarpetaDeOtroONuestroEnlaceSeRechazan) {
    fs::create_directories(tmp / "ajena");
    fs::create_directory_symlink(tmp / "ajena", carpeta);
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {})), "No se pudo preparar el PDF: File exists (os error 17)")
        << "a link stands in the way like a file";
    EXPECT_TRUE(fs::is_empty(tmp / "ajena"));
    // Removes the link itself, not the folder it points to.
    fs::remove(carpeta);

    fs::create_directory(carpeta);
    // Giving a folder away takes privilege. A process with that privilege could normally write
    // there anyway, so the refusal below has to come from a check of the owner.
    if (::chown(carpeta.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give the folder to another user";
    if (::geteuid() == 65534) GTEST_SKIP() << "running as the other user";
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {})), "No se pudo preparar el PDF: Permission denied (os error 13)");
    EXPECT_TRUE(fs::is_empty(carpeta));
}

}  // namespace
}  // namespace kelvara
