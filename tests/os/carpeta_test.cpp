/*
 * Covers the commands that validate, list, query and delete in the backup folder, against real
 * files, links and folders. They share one folder check with one message, and the deletion adds
 * checks on the name before it touches the disk. The expected error texts are those of Linux.
 */
#include "archivos/carpeta.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "archivos/validar_carpeta.hpp"
#include "os/carpeta_temporal.hpp"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using pruebas::leer;
using namespace std::string_literals;

// Expected whenever the folder check fails, whatever the cause, and before any complaint about a
// name.
const std::string carpeta_no_existe =
    "La carpeta de respaldo no existe o no está conectada (¿se desconectó la USB?).";

class Carpeta : public pruebas::CarpetaTemporal {};

TEST_F(Carpeta, ValidarCarpeta) {
    fs::create_directory(raiz / "sub");
    pruebas::escribir(raiz / "archivo", "x");
    fs::create_directory_symlink(raiz / "sub", raiz / "enlace");
    fs::create_symlink(raiz / "falta", raiz / "roto");
    struct Caso {
        std::string texto;
        bool valida;
    };
    // Links to folders are followed, and extra slashes or "." parts do no harm. The text is not
    // trimmed, so a leading space makes it relative. A NUL is refused even where the part before
    // it names a real folder; the s suffix keeps the bytes after the NUL in the string.
    const Caso casos[] = {
        {dir + "/sub", true},
        {dir + "/sub/", true},
        {dir + "//sub/./", true},
        {dir + "/enlace", true},
        {"/", true},
        {dir + "/archivo", false},
        {dir + "/roto", false},
        {dir + "/falta", false},
        {dir + "/archivo/", false},
        {dir + "/sub\0/x"s, false},
        {dir + "/sub\0"s, false},
        {" " + dir + "/sub", false},
        {"", false},
        {".", false},
        {"sub", false},
    };
    const fs::path antes = fs::current_path();
    fs::current_path(raiz);  // relative texts would name real folders here
    for (const Caso& caso : casos) {
        Resultado<std::string> r = validar_carpeta(caso.texto);
        EXPECT_EQ(bool(r), caso.valida) << caso.texto;
        if (r) {
            EXPECT_EQ(*r, caso.texto) << "returned unchanged";
        } else {
            EXPECT_EQ(r.mensaje(), carpeta_no_existe) << caso.texto;
        }
    }
    // The working folder belongs to the whole process, so it is put back before the temporary
    // folder is removed.
    fs::current_path(antes);
}

TEST_F(Carpeta, ListarSoloArchivosRegularesEnElOrdenDeLaCarpeta) {
    for (const char* nombre : {"kelvara-1.json", ".oculto", ".kelvara-2.json.parcial", "sin-prefijo.txt",
                               "solo-lectura"}) {
        pruebas::escribir(raiz / nombre, nombre);
    }
    // Being listed depends on the kind of entry, not on its permissions.
    fs::permissions(raiz / "solo-lectura", fs::perms::owner_read);
    fs::create_directory(raiz / "subcarpeta");
    fs::create_symlink(raiz / "kelvara-1.json", raiz / "enlace-a-archivo");
    fs::create_directory_symlink(raiz / "subcarpeta", raiz / "enlace-a-carpeta");
    fs::create_symlink(raiz / "falta", raiz / "enlace-roto");

    std::vector<std::string> esperado;
    // The expected list comes from the same folder in its own order, so the comparison also fails
    // if the command sorts its names.
    for (const auto& e : fs::directory_iterator(raiz)) {
        // is_regular_file follows links, so the link to a file would pass without the second test.
        if (e.is_regular_file() && !e.is_symlink()) esperado.push_back(e.path().filename().string());
    }
    // Of nine entries made, the five plain files remain: the subfolder and three links drop out.
    ASSERT_EQ(esperado.size(), 5u);
    Resultado<std::vector<std::string>> nombres = carpeta_listar(dir);
    ASSERT_TRUE(nombres) << nombres.mensaje();
    EXPECT_EQ(*nombres, esperado) << "enumeration order, unsorted";
}

// A folder with nothing to list is a success with an empty list, not an error.
TEST_F(Carpeta, ListarCarpetasVaciasOSoloConSubcarpetas) {
    Resultado<std::vector<std::string>> vacia = carpeta_listar(dir + "/");
    ASSERT_TRUE(vacia);
    EXPECT_TRUE(vacia->empty());
    fs::create_directories(raiz / "a" / "b");
    fs::create_directories(raiz / "c");
    Resultado<std::vector<std::string>> subcarpetas = carpeta_listar(dir);
    ASSERT_TRUE(subcarpetas);
    EXPECT_TRUE(subcarpetas->empty());
}

TEST_F(Carpeta, ListarNombresQueNoSonUtf8) {
    pruebas::escribir(raiz / "kelvara-\xff.json", "");
    Resultado<std::vector<std::string>> nombres = carpeta_listar(dir);
    ASSERT_TRUE(nombres);
    // The byte 0xff is not valid UTF-8 and comes back as U+FFFD, the bytes ef bf bd. The file is
    // still listed, though the text returned is no longer its exact name on disk.
    EXPECT_EQ(*nombres, std::vector<std::string>{"kelvara-\xef\xbf\xbd.json"});
}

TEST_F(Carpeta, ListarCarpetaQueNoPasaLaPrueba) {
    pruebas::escribir(raiz / "archivo", "");
    // An absent folder, a file and a relative path fail alike, so a caller cannot tell them apart
    // by the message.
    for (const std::string& texto : {dir + "/falta", dir + "/archivo", std::string("relativa")}) {
        Resultado<std::vector<std::string>> r = carpeta_listar(texto);
        ASSERT_FALSE(r) << texto;
        EXPECT_EQ(r.mensaje(), carpeta_no_existe) << texto;
    }
}

TEST_F(Carpeta, Existe) {
    pruebas::escribir(raiz / "kelvara-1.json", "x");
    fs::create_directory(raiz / "sub");
    fs::create_symlink(raiz / "kelvara-1.json", raiz / "enlace-a-archivo");
    fs::create_directory_symlink(raiz / "sub", raiz / "enlace-a-carpeta");
    fs::create_symlink(raiz / "falta", raiz / "enlace-roto");
    struct Caso {
        std::string carpeta;
        // Without a name the question is about the folder itself; an empty name is a different
        // case and gives false.
        std::optional<std::string> nombre;
        bool existe;
    };
    // Links are followed here, so one to a file exists, while one to a folder or to nothing does
    // not. Blanks around a name are trimmed. "sub/../kelvara-1.json" leads to a real file but is
    // still refused for its separator, and the bytes e3 80 80 are a wide space, leaving no name.
    const Caso casos[] = {
        {dir, std::nullopt, true},
        {dir + "/falta", std::nullopt, false},
        {"relativa", std::nullopt, false},
        {dir, "kelvara-1.json", true},
        {dir + "/", "kelvara-1.json", true},
        {dir, "  kelvara-1.json\t", true},
        {dir, "enlace-a-archivo", true},
        {dir, "enlace-a-carpeta", false},
        {dir, "enlace-roto", false},
        {dir, "sub", false},
        {dir, "falta.json", false},
        {dir, "", false},
        {dir, " \xe3\x80\x80 ", false},
        {dir, "sub/../kelvara-1.json", false},
        {dir + "/falta", "kelvara-1.json", false},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(carpeta_existe(caso.carpeta, caso.nombre), caso.existe)
            << caso.carpeta << " + " << caso.nombre.value_or("(none)");
    }
}

// The order is the folder, then the form of the name, then the "kelvara-" prefix, then the
// deletion. "a/b" in an absent folder therefore reports the folder, and in a good one the name.
TEST_F(Carpeta, BorrarRespetaElOrdenDeSusPasos) {
    pruebas::escribir(raiz / "Kelvara-1.json", "x");
    pruebas::escribir(raiz / "kelvara", "x");
    pruebas::escribir(raiz / "otro.json", "x");
    fs::create_directory(raiz / "kelvara-sub");
    pruebas::escribir(raiz / "kelvara-sub" / "kelvara-1.json", "x");
    const std::set<std::string> antes = entradas();
    struct Caso {
        std::string carpeta;
        std::string nombre;
        std::string mensaje;
    };
    // The prefix is case-sensitive and includes the hyphen, so "Kelvara-1.json" and "kelvara" are
    // refused. "kelvara-" alone passes and fails only because no such file exists.
    // "kelvara-sub/kelvara-1.json" is a real file, so its separator must stop it first.
    const Caso casos[] = {
        {dir + "/falta", "a/b", carpeta_no_existe},
        {"relativa", "kelvara-1.json", carpeta_no_existe},
        {dir, "kelvara-sub/kelvara-1.json", "Nombre de archivo no válido."},
        {dir, "a/b", "Nombre de archivo no válido."},
        {dir, "  ", "Nombre de archivo no válido."},
        {dir, "Kelvara-1.json", "Solo se borran respaldos de Kelvara."},
        {dir, "kelvara", "Solo se borran respaldos de Kelvara."},
        {dir, "otro.json", "Solo se borran respaldos de Kelvara."},
        {dir, "kelvara-", "No se pudo borrar: No such file or directory (os error 2)"},
        {dir, "kelvara-sub", "No se pudo borrar: Permission denied (os error 13)"},
    };
    for (const Caso& caso : casos) {
        Resultado<void> r = carpeta_borrar(caso.carpeta, caso.nombre);
        ASSERT_FALSE(r) << caso.nombre;
        EXPECT_EQ(r.mensaje(), caso.mensaje) << caso.nombre;
        // Compared after each case, so a wrong deletion is pinned to the case that caused it.
        EXPECT_EQ(entradas(), antes) << caso.nombre;
        EXPECT_TRUE(fs::exists(raiz / "kelvara-sub" / "kelvara-1.json")) << caso.nombre;
    }
}

TEST_F(Carpeta, BorrarArchivosYEnlaces) {
    pruebas::escribir(raiz / "kelvara-1.json", "x");
    pruebas::escribir(raiz / "kelvara-solo-lectura.json", "x");
    // Removing a file needs write permission on its folder, not on the file, so this one can go.
    fs::permissions(raiz / "kelvara-solo-lectura.json", fs::perms::owner_read | fs::perms::group_read);
    pruebas::escribir(raiz / "destino.json", "queda");
    fs::create_symlink(raiz / "destino.json", raiz / "kelvara-enlace-a-archivo");
    fs::create_directory(raiz / "sub");
    fs::create_directory_symlink(raiz / "sub", raiz / "kelvara-enlace-a-carpeta");
    fs::create_symlink(raiz / "falta", raiz / "kelvara-enlace-roto");

    ASSERT_TRUE(carpeta_borrar(dir, " kelvara-1.json\t"));
    ASSERT_TRUE(carpeta_borrar(dir + "/", "kelvara-solo-lectura.json"));
    ASSERT_TRUE(carpeta_borrar(dir, "kelvara-enlace-a-archivo"));
    ASSERT_TRUE(carpeta_borrar(dir, "kelvara-enlace-roto"));
    // A link to a folder is refused like a folder itself, although the links to a file and to
    // nothing were removed.
    Resultado<void> carpeta = carpeta_borrar(dir, "kelvara-enlace-a-carpeta");
    ASSERT_FALSE(carpeta);
    EXPECT_EQ(carpeta.mensaje(), "No se pudo borrar: Permission denied (os error 13)");

    EXPECT_EQ(entradas(), (std::set<std::string>{"destino.json", "sub", "kelvara-enlace-a-carpeta"}));
    EXPECT_EQ(leer(raiz / "destino.json"), "queda") << "the link goes, not what it leads to";
}

TEST_F(Carpeta, LoListadoPuedeFaltarAlBorrar) {
    pruebas::escribir(raiz / "kelvara-1.json", "x");
    Resultado<std::vector<std::string>> nombres = carpeta_listar(dir);
    ASSERT_TRUE(nombres);
    ASSERT_EQ(*nombres, std::vector<std::string>{"kelvara-1.json"});
    // Plays the part of another program that removes the file between listing and deleting. The
    // list is only a snapshot, and deleting a name that has gone is reported as an error, not
    // taken as done.
    fs::remove(raiz / "kelvara-1.json");
    Resultado<void> r = carpeta_borrar(dir, nombres->front());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.mensaje(), "No se pudo borrar: No such file or directory (os error 2)");
}

TEST_F(Carpeta, RutaDeMasDeCuatroMilBytes) {
    const std::string larga = carpeta_profunda(4200);
    ASSERT_TRUE(validar_carpeta(larga));
    EXPECT_TRUE(carpeta_existe(larga, std::nullopt));
    // The path is over the system's limit for one call, so the test makes and checks its file
    // relative to this descriptor.
    const int fd = pruebas::abrir_profundo(larga);
    ASSERT_GE(fd, 0);
    const int archivo = ::openat(fd, "kelvara-1.json", O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(archivo, 0);
    ::close(archivo);

    Resultado<std::vector<std::string>> nombres = carpeta_listar(larga);
    ASSERT_TRUE(nombres) << nombres.mensaje();
    EXPECT_EQ(*nombres, std::vector<std::string>{"kelvara-1.json"});
    EXPECT_TRUE(carpeta_existe(larga, "kelvara-1.json"));
    ASSERT_TRUE(carpeta_borrar(larga, "kelvara-1.json"));
    struct stat datos {};
    // Asks through the descriptor, independently of the commands under test, that the file has
    // really gone.
    EXPECT_NE(::fstatat(fd, "kelvara-1.json", &datos, 0), 0);
    ::close(fd);
}

}  // namespace
}  // namespace kelvara
