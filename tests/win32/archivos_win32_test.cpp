// The file commands on the Win32 side, against real folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "archivos/carpeta.hpp"
#include "archivos/carpeta_escribir.hpp"
#include "archivos/escritura_atomica.hpp"
#include "archivos/validar_carpeta.hpp"
#include "os/archivos.hpp"
#include "win32/carpeta_windows.hpp"

namespace kelvara {
namespace {

using framework::Bytes;
using framework::Headers;
using framework::InvokeBody;
using pruebas::bytes;
using pruebas::leer;
using pruebas::texto;
using namespace std::string_literals;

// Compared in full by the validation and listing tests, so a change in the wording of the message
// must be made here too.
const std::string carpeta_no_existe =
    "La carpeta de respaldo no existe o no está conectada (¿se desconectó la USB?).";

class ArchivosWin32 : public pruebas::CarpetaWindows {
protected:
    // Goes through the same entry as a request: the content is the body, while folder and name
    // travel as headers. The name is therefore percent-decoded and trimmed on the way, which
    // several tests below rely on.
    Resultado<void> escribir(const std::string& nombre, const std::string& contenido) {
        return carpeta_escribir(InvokeBody(bytes(contenido)), Headers{{"carpeta", dir}, {"nombre", nombre}});
    }
};

// Checks the shape of the message and not its words, which depend on the system: some text, then
// the code in parentheses. For ERROR_FILE_NOT_FOUND the ending is " (os error 2)", 13 characters
// long.
TEST(ErrorSistemaWin32, TextosDelSistemaConSuCodigo) {
    for (DWORD numero : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ERROR_ALREADY_EXISTS}) {
        const std::string t = texto(numero);
        const std::string cola = " (os error " + std::to_string(numero) + ")";
        // Strictly longer, so that a text comes before the ending; this also keeps the index of
        // the character before it from wrapping below zero.
        ASSERT_GT(t.size(), cola.size()) << t;
        EXPECT_EQ(t.substr(t.size() - cola.size()), cola) << t;
        const char antes = t[t.size() - cola.size() - 1];
        EXPECT_TRUE(antes != ' ' && antes != '\n' && antes != '\r' && antes != '\t') << "trailing white space: " << t;
        EXPECT_EQ(t.find('\n'), std::string::npos) << t;
    }
    // A code for which the system has no text, 805240832 in decimal. The message then names the
    // failed lookup and still ends with the original code. The error number of the lookup itself
    // is left open by comparing only the start and the end.
    const std::string sin_texto = texto(0x2FFF0000);
    EXPECT_EQ(sin_texto.rfind("OS Error 805240832 (FormatMessageW() returned error ", 0), 0u) << sin_texto;
    EXPECT_TRUE(sin_texto.ends_with(") (os error 805240832)")) << sin_texto;
    EXPECT_EQ(os::ErrorSistema::escritura_sin_avance().texto(), "failed to write whole buffer");
}

// A valid path comes back exactly as given, with its slashes and trailing separators kept. Every
// refusal, whatever its cause, carries the same message.
TEST_F(ArchivosWin32, ValidarCarpeta) {
    pruebas::crear_carpeta(ruta("sub"));
    pruebas::escribir(ruta("archivo"), "x");
    std::string con_barras = dir;
    for (char& c : con_barras) c = c == '\\' ? '/' : c;
    struct Caso {
        std::string texto;
        bool valida;
    };
    // With dir as "C:\x\y", the last derived cases are "\x\y", which lacks the drive, and "C:x\y",
    // which depends on the drive's current folder. Both could reach a real folder from the right
    // working directory, yet they are refused, since only full paths count. The case with an
    // embedded zero needs the s suffix, or the literal would end at "sub" and name a valid folder.
    const Caso casos[] = {
        {dir, true},
        {dir + "\\", true},
        {dir + "\\sub", true},
        {con_barras + "/sub/", true},
        {dir + "\\sub\\.\\", true},
        {dir.substr(0, 3), true},  // the drive's root
        {dir + "\\archivo", false},
        {dir + "\\falta", false},
        {dir + "\\sub\0"s, false},
        {" " + dir, false},
        {dir.substr(2), false},                    // rooted, without its drive
        {dir.substr(0, 2) + dir.substr(3), false},  // drive-relative
        {"sub", false},
        {"", false},
    };
    for (const Caso& caso : casos) {
        Resultado<std::string> r = validar_carpeta(caso.texto);
        EXPECT_EQ(bool(r), caso.valida) << caso.texto;
        if (r) EXPECT_EQ(*r, caso.texto);
        else EXPECT_EQ(r.mensaje(), carpeta_no_existe) << caso.texto;
    }
}

TEST_F(ArchivosWin32, ListarLosArchivosEnElOrdenDeLaCarpeta) {
    for (const char* nombre : {"kelvara-1.json", ".kelvara-2.json.parcial", "oculto", "solo-lectura", "kelvara-ñ.json"}) {
        pruebas::escribir(ruta(nombre), nombre);
    }
    ::SetFileAttributesW(pruebas::sistema(ruta("oculto")).c_str(), FILE_ATTRIBUTE_HIDDEN);
    ::SetFileAttributesW(pruebas::sistema(ruta("solo-lectura")).c_str(), FILE_ATTRIBUTE_READONLY);
    pruebas::crear_carpeta(ruta("subcarpeta"));
    pruebas::crear_carpeta(ruta("kelvara-sub"));

    // The expected list is read from the system with a plain enumeration, because the order
    // belongs to the file system and can't be written down here. Skipping folders also drops "."
    // and "..".
    std::vector<std::string> esperado;
    WIN32_FIND_DATAW datos;
    const HANDLE h = ::FindFirstFileW(pruebas::sistema(ruta("*")).c_str(), &datos);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    do {
        if (!(datos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) esperado.push_back(pruebas::estrecho(datos.cFileName));
    } while (::FindNextFileW(h, &datos));
    ::FindClose(h);
    // Guards the reference list itself: five files were written, hidden and read-only ones among
    // them. Without this check, an entry missing from both lists would go unnoticed.
    ASSERT_EQ(esperado.size(), 5u);

    Resultado<std::vector<std::string>> nombres = carpeta_listar(dir);
    ASSERT_TRUE(nombres) << nombres.mensaje();
    EXPECT_EQ(*nombres, esperado) << "enumeration order, unsorted, folders left out";

    // An empty folder gives an empty list and a missing one an error, so a caller can tell them
    // apart. The trailing separator must not matter.
    Resultado<std::vector<std::string>> vacia = carpeta_listar(ruta("subcarpeta") + "\\");
    ASSERT_TRUE(vacia);
    EXPECT_TRUE(vacia->empty());
    Resultado<std::vector<std::string>> falta = carpeta_listar(ruta("falta"));
    ASSERT_FALSE(falta);
    EXPECT_EQ(falta.mensaje(), carpeta_no_existe);
}

// Wine shows a Linux link to a folder with the reparse attribute and tag 0, and the folder
// attribute: Debian's /bin, a link to usr/bin, stands for one.
TEST(EnlacesDeLinuxBajoWine, UnEnlaceACarpetaNoSeLista) {
    // Under Wine, drive Z: usually stands for the Linux root. Where /bin is missing or is a plain
    // folder there is nothing to check, and the test is skipped instead of failing.
    const DWORD atributos = ::GetFileAttributesW(L"Z:\\bin");
    if (atributos == INVALID_FILE_ATTRIBUTES || !(atributos & FILE_ATTRIBUTE_REPARSE_POINT)) {
        GTEST_SKIP() << "no linked /bin here";
    }
    EXPECT_TRUE(atributos & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(validar_carpeta("Z:\\bin")) << "a link to a folder counts as the folder";
    // The link counts as a folder here, and asking by name is true only for files.
    EXPECT_FALSE(carpeta_existe("Z:\\", std::string("bin")));
    Resultado<std::vector<std::string>> nombres = carpeta_listar("Z:\\");
    ASSERT_TRUE(nombres) << nombres.mensaje();
    EXPECT_EQ(std::find(nombres->begin(), nombres->end(), "bin"), nombres->end());
    // The error is about the missing entry, which shows that the root folder itself could be
    // opened and searched.
    Resultado<void> r = carpeta_borrar("Z:\\", "kelvara-no-existe");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.mensaje(), "No se pudo borrar: " + texto(ERROR_FILE_NOT_FOUND));
}

TEST_F(ArchivosWin32, Existe) {
    pruebas::escribir(ruta("kelvara-1.json"), "x");
    pruebas::crear_carpeta(ruta("sub"));
    struct Caso {
        std::string carpeta;
        std::optional<std::string> nombre;
        bool existe;
    };
    // Without a name the question is about the folder; an empty name asks for a file and is false
    // even though the folder exists. Names are trimmed, so " kelvara-1.json\t" is found.
    // "sub\..\kelvara-1.json" would lead to the existing file, but a name holding separators is
    // not accepted.
    const Caso casos[] = {
        {dir, std::nullopt, true},
        {ruta("falta"), std::nullopt, false},
        {dir, "kelvara-1.json", true},
        {dir, "KELVARA-1.JSON", true},  // names differing in case are one file here
        {dir + "/", " kelvara-1.json\t", true},
        {dir, "sub", false},
        {dir, "falta.json", false},
        {dir, "", false},
        {dir, "sub\\..\\kelvara-1.json", false},
        {ruta("falta"), "kelvara-1.json", false},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(carpeta_existe(caso.carpeta, caso.nombre), caso.existe)
            << caso.carpeta << " + " << caso.nombre.value_or("(none)");
    }
}

TEST_F(ArchivosWin32, BorrarSoloArchivosTambienDeSoloLectura) {
    pruebas::escribir(ruta("kelvara-1.json"), "x");
    pruebas::escribir(ruta("kelvara-solo-lectura.json"), "x");
    ASSERT_TRUE(::SetFileAttributesW(pruebas::sistema(ruta("kelvara-solo-lectura.json")).c_str(),
                                     FILE_ATTRIBUTE_READONLY));
    // Proves that the read-only attribute really blocks deletion on this file system; otherwise
    // the later success of carpeta_borrar would say nothing about it.
    ASSERT_FALSE(::DeleteFileW(pruebas::sistema(ruta("kelvara-solo-lectura.json")).c_str()))
        << "a plain deletion refuses it";
    pruebas::crear_carpeta(ruta("kelvara-sub"));
    pruebas::escribir(ruta("otro.json"), "x");

    ASSERT_TRUE(carpeta_borrar(dir, " kelvara-1.json\t"));
    ASSERT_TRUE(carpeta_borrar(dir + "\\", "kelvara-solo-lectura.json"));
    struct Caso {
        std::string nombre;
        std::string mensaje;
    };
    // The first two names pass the checks and fail in the system, so their messages carry its
    // text. The others are refused beforehand. The prefix is compared with case, although the file
    // system ignores it: "Kelvara-1.json" gets the refusal and not a "not found". "kelvara-sub\x"
    // has the right prefix but contains a separator.
    const Caso casos[] = {
        {"kelvara-sub", "No se pudo borrar: " + texto(ERROR_ACCESS_DENIED)},
        {"kelvara-", "No se pudo borrar: " + texto(ERROR_FILE_NOT_FOUND)},
        {"otro.json", "Solo se borran respaldos de Kelvara."},
        {"Kelvara-1.json", "Solo se borran respaldos de Kelvara."},
        {"kelvara-sub\\x", "Nombre de archivo no válido."},
    };
    for (const Caso& caso : casos) {
        Resultado<void> r = carpeta_borrar(dir, caso.nombre);
        ASSERT_FALSE(r) << caso.nombre;
        EXPECT_EQ(r.mensaje(), caso.mensaje) << caso.nombre;
    }
    EXPECT_EQ(entradas(), (std::set<std::string>{"kelvara-sub", "otro.json"}));
}

// The contents go from short to longer to empty, so a replacement that kept part of the previous
// file would show. The header name "kelvara-%C3%B1and%C3%BA.json" must land on disk as
// "kelvara-ñandú.json". The final listing proves that no ".parcial" file stays behind.
TEST_F(ArchivosWin32, EscribeYReemplazaSinDejarTemporal) {
    ASSERT_TRUE(escribir("kelvara-diario.json", "primero"));
    EXPECT_EQ(leer(ruta("kelvara-diario.json")), "primero");
    ASSERT_TRUE(escribir("kelvara-diario.json", "segundo, más largo"));
    EXPECT_EQ(leer(ruta("kelvara-diario.json")), "segundo, más largo");
    ASSERT_TRUE(escribir("kelvara-diario.json", ""));
    EXPECT_EQ(leer(ruta("kelvara-diario.json")), "");
    ASSERT_TRUE(escribir("kelvara-%C3%B1and%C3%BA.json", "ñ"));
    EXPECT_EQ(leer(ruta("kelvara-ñandú.json")), "ñ");
    EXPECT_EQ(entradas(), (std::set<std::string>{"kelvara-diario.json", "kelvara-ñandú.json"}));
}

// The new content arrives in another file that takes over the name, so the hidden attribute
// survives only if it is carried across. A name that did not exist before must not gain it.
TEST_F(ArchivosWin32, ElReemplazoConservaLosAtributosDelUsuario) {
    pruebas::escribir(ruta("kelvara-oculto.json"), "viejo");
    ASSERT_TRUE(::SetFileAttributesW(pruebas::sistema(ruta("kelvara-oculto.json")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(escribir("kelvara-oculto.json", "nuevo"));
    EXPECT_EQ(leer(ruta("kelvara-oculto.json")), "nuevo");
    EXPECT_TRUE(pruebas::atributos(ruta("kelvara-oculto.json")) & FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(escribir("kelvara-nuevo.json", "x"));
    EXPECT_FALSE(pruebas::atributos(ruta("kelvara-nuevo.json")) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(ArchivosWin32, LoQueQuedoBajoElNombreTemporal) {
    // A leftover of a failed write is emptied and reused.
    pruebas::escribir(ruta(".kelvara-a.json.parcial"), std::string(5000, 'x'));
    // The temporary name is built from the trimmed name: a dot, "kelvara-a.json" and ".parcial".
    // If the 5000 old bytes were not dropped, "nuevo" would be followed by 4995 of them.
    ASSERT_TRUE(escribir(" kelvara-a.json ", "nuevo"));
    EXPECT_EQ(leer(ruta("kelvara-a.json")), "nuevo");

    // A read-only one, or a second name of another file, is replaced by a fresh file.
    pruebas::escribir(ruta(".kelvara-b.json.parcial"), "planted");
    ::SetFileAttributesW(pruebas::sistema(ruta(".kelvara-b.json.parcial")).c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(escribir("kelvara-b.json", "respaldo b"));
    EXPECT_EQ(leer(ruta("kelvara-b.json")), "respaldo b");
    // The written file becomes the final one by a rename, so reusing the read-only leftover would
    // have passed its attribute on to the backup.
    EXPECT_FALSE(pruebas::atributos(ruta("kelvara-b.json")) & FILE_ATTRIBUTE_READONLY);

    pruebas::escribir(ruta("ajeno.txt"), "intacto");
    // Some file systems have no hard links, so a failure here is tolerated: the checks below hold
    // either way, and the flag only picks the text shown on failure.
    const bool enlazado = ::CreateHardLinkW(pruebas::sistema(ruta(".kelvara-c.json.parcial")).c_str(),
                                            pruebas::sistema(ruta("ajeno.txt")).c_str(), nullptr);
    ASSERT_TRUE(escribir("kelvara-c.json", "respaldo c"));
    EXPECT_EQ(leer(ruta("kelvara-c.json")), "respaldo c");
    EXPECT_EQ(leer(ruta("ajeno.txt")), "intacto") << (enlazado ? "written through a hard link" : "");

    EXPECT_EQ(entradas(), (std::set<std::string>{"ajeno.txt", "kelvara-a.json", "kelvara-b.json", "kelvara-c.json"}));
}

// The two messages tell the stages apart: "escribir" when the temporary file can't be made,
// "guardar" when it was written but can't take its final name. In both cases what stood at the
// destination must survive.
TEST_F(ArchivosWin32, CarpetasEnElCamino) {
    pruebas::escribir(ruta("kelvara-a.json"), "viejo");
    pruebas::crear_carpeta(ruta(".kelvara-a.json.parcial"));
    Resultado<void> r = escribir("kelvara-a.json", "nuevo");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.mensaje(), "No se pudo escribir el archivo: " + texto(ERROR_ACCESS_DENIED));
    EXPECT_EQ(leer(ruta("kelvara-a.json")), "viejo");
    EXPECT_TRUE(pruebas::es_carpeta(ruta(".kelvara-a.json.parcial"))) << "left as the failure left it";

    pruebas::crear_carpeta(ruta("kelvara-b.json"));
    // The file inside keeps the folder from being empty, and reading it afterwards proves that the
    // failed replacement removed nothing.
    pruebas::escribir(ruta("kelvara-b.json\\dentro"), "x");
    r = escribir("kelvara-b.json", "nuevo");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.mensaje().rfind("No se pudo guardar el archivo: ", 0), 0u) << r.mensaje();
    EXPECT_TRUE(r.mensaje().ends_with(")")) << r.mensaje();
    EXPECT_FALSE(pruebas::existe(ruta(".kelvara-b.json.parcial"))) << "a failed rename removes the temporary file";
    EXPECT_EQ(leer(ruta("kelvara-b.json\\dentro")), "x");

    r = escribir_atomico(ruta("falta\\kelvara-a.json"), bytes("x"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.mensaje(), "No se pudo escribir el archivo: " + texto(ERROR_FILE_NOT_FOUND));
    // None of these gives both a full folder path and a file name: empty, a drive's root, a bare
    // drive, and a name alone. They are refused before the system is asked, hence no error code in
    // the message.
    for (const char* destino : {"", "C:\\", "C:", "kelvara-a.json"}) {
        r = escribir_atomico(destino, bytes("x"));
        ASSERT_FALSE(r) << destino;
        EXPECT_EQ(r.mensaje(), "Ruta no válida.") << destino;
    }
}

TEST_F(ArchivosWin32, RutasDeMasDe260Caracteres) {
    // 300 leaves the folder's path itself beyond the classic limit of 260 characters, so each
    // command has to cope with it before any file name is added.
    const std::string larga = carpeta_profunda(300);
    ASSERT_GT(larga.size(), 260u);
    ASSERT_TRUE(validar_carpeta(larga));
    const Headers encabezados{{"carpeta", larga}, {"nombre", "kelvara-largo.json"}};
    ASSERT_TRUE(carpeta_escribir(InvokeBody(bytes("lejos")), encabezados));
    // The second write takes the replacing path, since the file now exists; creating it the first
    // time would not exercise that.
    ASSERT_TRUE(carpeta_escribir(InvokeBody(bytes("más lejos")), encabezados));
    EXPECT_EQ(leer(larga + "\\kelvara-largo.json"), "más lejos");
    Resultado<std::vector<std::string>> nombres = carpeta_listar(larga);
    ASSERT_TRUE(nombres) << nombres.mensaje();
    EXPECT_EQ(*nombres, std::vector<std::string>{"kelvara-largo.json"});
    EXPECT_TRUE(carpeta_existe(larga, "kelvara-largo.json"));
    ASSERT_TRUE(carpeta_borrar(larga, "kelvara-largo.json"));
    EXPECT_FALSE(pruebas::existe(larga + "\\kelvara-largo.json"));
}

// Each round starts two writers of 2,097,152 and 524,288 bytes on one destination. Whichever
// finishes last, the file must hold one content whole. The differing letters and lengths reveal a
// mix: the short text written over the long one would leave 'B's followed by 'A's.
TEST_F(ArchivosWin32, DosEscriturasDelMismoNombreNoSeMezclan) {
    const std::string destino = ruta("kelvara-diario.kelvara");
    const std::vector<std::uint8_t> largo(2 << 20, 'A'), corto(1 << 19, 'B');
    for (int vuelta = 0; vuelta < 10; ++vuelta) {
        // Both threads spin on this flag so that they begin together; without it the first could
        // finish before the second had started. It is declared inside the loop because each round
        // needs it false again.
        std::atomic<bool> listo{false};
        // Starting as errors, the results can pass only if the threads assign them. They are read
        // after both joins, so they need no lock.
        Resultado<void> r_largo = error("not run"), r_corto = error("not run");
        std::thread a([&] {
            while (!listo) {
            }
            r_largo = escribir_atomico(destino, largo);
        });
        std::thread b([&] {
            while (!listo) {
            }
            // Another spelling of the same name: on this file system it is the same file.
            r_corto = escribir_atomico(ruta("KELVARA-DIARIO.kelvara"), corto);
        });
        listo = true;
        a.join();
        b.join();
        EXPECT_TRUE(r_largo) << (r_largo ? "" : r_largo.mensaje());
        EXPECT_TRUE(r_corto) << (r_corto ? "" : r_corto.mensaje());
        const std::string contenido = leer(destino);
        ASSERT_TRUE(contenido == std::string(largo.begin(), largo.end()) ||
                    contenido == std::string(corto.begin(), corto.end()))
            << "round " << vuelta << ": " << contenido.size() << " bytes";
        // One entry means that the two spellings reached the same file and that neither writer
        // left its temporary file.
        EXPECT_EQ(entradas().size(), 1u);
    }
}

TEST_F(ArchivosWin32, LaCarpetaAbiertaNoSeMueve) {
    pruebas::crear_carpeta(ruta("usb"));
    os::ResultadoSistema<os::Carpeta> carpeta = os::Carpeta::abrir(ruta("usb"));
    ASSERT_TRUE(carpeta);
    // The carpeta object above is still alive and holds the folder open, which is what makes this
    // move fail. Closing it earlier would void the check.
    EXPECT_FALSE(::MoveFileExW(pruebas::sistema(ruta("usb")).c_str(), pruebas::sistema(ruta("movida")).c_str(), 0))
        << "an open folder keeps its path";
    // A false value means success here, unlike with Resultado: the next line reads the bytes just
    // written. The first name is the temporary one and the second the final one.
    ASSERT_FALSE(carpeta->reemplazar_archivo(".a.parcial", "a", bytes("x")));
    EXPECT_EQ(leer(ruta("usb\\a")), "x");

    pruebas::escribir(ruta("archivo"), "");
    // The numbers are compared directly since each cause has its own: a file where a folder is
    // expected differs from a missing path, and an embedded zero is rejected as a bad name instead
    // of cutting the path short.
    const std::pair<std::string, DWORD> casos[] = {
        {ruta("falta"), ERROR_FILE_NOT_FOUND},
        {ruta("archivo"), ERROR_DIRECTORY},
        {"", ERROR_PATH_NOT_FOUND},
        {dir + "\0"s, ERROR_INVALID_NAME},
    };
    for (const auto& [texto_ruta, numero] : casos) {
        os::ResultadoSistema<os::Carpeta> otra = os::Carpeta::abrir(texto_ruta);
        ASSERT_FALSE(otra) << texto_ruta;
        EXPECT_EQ(otra.error().numero(), int(numero)) << texto_ruta;
    }
}

}  // namespace
}  // namespace kelvara
