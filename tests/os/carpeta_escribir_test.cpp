/*
 * Exercises backup writing at two levels: the command, which takes the bytes as its body and the
 * folder and name as headers, and the atomic write on a plain path. Writes go through a temporary
 * file named like ".kelvara-a.json.parcial" beside the target. The tests therefore look at the
 * folder's whole contents after a write, not just at the target.
 */
#include "archivos/carpeta_escribir.hpp"

#include <gtest/gtest.h>

#include "archivos/escritura_atomica.hpp"
#include "os/carpeta_temporal.hpp"

namespace kelvara {
namespace {

using framework::Bytes;
using framework::Headers;
using framework::InvokeBody;
namespace fs = std::filesystem;
using pruebas::bytes;
using pruebas::leer;

// One text covers a folder that is absent, relative or really a file.
const std::string carpeta_no_existe =
    "La carpeta de respaldo no existe o no está conectada (¿se desconectó la USB?).";

// The helper sends the name as given, with no percent-encoding, so names with special bytes need
// their own headers.
class CarpetaEscribir : public pruebas::CarpetaTemporal {
protected:
    Resultado<void> escribir(const std::string& nombre, const std::string& contenido) {
        return carpeta_escribir(InvokeBody(bytes(contenido)), Headers{{"carpeta", dir}, {"nombre", nombre}});
    }
};

// The steps go in this order: body kind, folder header, folder itself, name header, name itself.
// Cases with two faults pin it down: an absent folder with the name "a/b" must report the folder.
TEST_F(CarpetaEscribir, ElPrimerPasoQueFallaDecideYNadaSeToca) {
    fs::create_directory(raiz / "sub");
    pruebas::escribir(raiz / "archivo", "");
    struct Caso {
        const char* descripcion;
        InvokeBody cuerpo;
        Headers encabezados;
        std::string mensaje;
    };
    const std::string falta = (raiz / "falta").string();
    // Header values must be visible ASCII, so a raw ñ counts as no value at all. "sub%2Fkelvara-a"
    // decodes to "sub/kelvara-a", which shows that the separator is looked for after decoding.
    const Caso casos[] = {
        {"JSON arguments even with both values", nlohmann::json{{"carpeta", dir}, {"nombre", "kelvara-a"}},
         {{"carpeta", dir}, {"nombre", "kelvara-a"}}, "El archivo no llegó completo."},
        {"no headers at all", Bytes{}, {}, "Falta el dato «carpeta»."},
        {"folder header not visible ASCII", Bytes{}, {{"carpeta", dir + "\xc3\xb1"}, {"nombre", "kelvara-a"}},
         "Falta el dato «carpeta»."},
        {"missing folder before a bad name", Bytes{}, {{"carpeta", falta}, {"nombre", "a/b"}}, carpeta_no_existe},
        {"missing folder before a missing name", Bytes{}, {{"carpeta", falta}}, carpeta_no_existe},
        {"relative folder that exists", Bytes{}, {{"carpeta", "."}, {"nombre", "kelvara-a"}}, carpeta_no_existe},
        {"folder that is a file", Bytes{}, {{"carpeta", dir + "/archivo"}, {"nombre", "kelvara-a"}},
         carpeta_no_existe},
        {"no name", Bytes{}, {{"carpeta", dir}}, "Falta el dato «nombre»."},
        {"name not visible ASCII", Bytes{}, {{"carpeta", dir}, {"nombre", "kelvara-\x80"}}, "Falta el dato «nombre»."},
        {"name with a separator", Bytes{}, {{"carpeta", dir}, {"nombre", "sub%2Fkelvara-a"}},
         "Nombre de archivo no válido."},
        {"name only white space", Bytes{}, {{"carpeta", dir}, {"nombre", " \t "}}, "Nombre de archivo no válido."},
    };
    for (const Caso& caso : casos) {
        Resultado<void> r = carpeta_escribir(caso.cuerpo, caso.encabezados);
        ASSERT_FALSE(r) << caso.descripcion;
        EXPECT_EQ(r.mensaje(), caso.mensaje) << caso.descripcion;
        EXPECT_EQ(entradas(), (std::set<std::string>{"archivo", "sub"})) << caso.descripcion;
        // "sub" is real, so a name let through with its separator would leave a file here, where
        // the listing of the parent would not show it.
        EXPECT_TRUE(fs::is_empty(raiz / "sub")) << caso.descripcion;
    }
}

TEST_F(CarpetaEscribir, EscribeYReemplaza) {
    ASSERT_TRUE(escribir("kelvara-diario.json", "primero"));
    EXPECT_EQ(leer(raiz / "kelvara-diario.json"), "primero");
    ASSERT_TRUE(escribir("kelvara-diario.json", "segundo, más largo"));
    EXPECT_EQ(leer(raiz / "kelvara-diario.json"), "segundo, más largo");
    // Going from a longer text to an empty one shows that no old bytes remain.
    ASSERT_TRUE(escribir("kelvara-diario.json", ""));
    EXPECT_TRUE(fs::is_regular_file(raiz / "kelvara-diario.json"));
    EXPECT_EQ(fs::file_size(raiz / "kelvara-diario.json"), 0u) << "an empty body gives an empty file";
    EXPECT_EQ(entradas(), std::set<std::string>{"kelvara-diario.json"}) << "no temporary file stays";
}

TEST_F(CarpetaEscribir, UnTemporalDejadoNoEstorbaYLlevaElNombreRecortado) {
    // The leftover is far longer than the new text, so appending to it or overwriting only its
    // start would show in the result.
    pruebas::escribir(raiz / ".kelvara-a.json.parcial", std::string(5000, 'x'));
    // The blanks are trimmed before the temporary name is made. Otherwise the leftover would not
    // be the file that gets replaced, and it would still be in the folder at the end.
    ASSERT_TRUE(escribir(" \tkelvara-a.json  ", "nuevo"));
    EXPECT_EQ(leer(raiz / "kelvara-a.json"), "nuevo");
    EXPECT_EQ(entradas(), std::set<std::string>{"kelvara-a.json"});
}

TEST_F(CarpetaEscribir, UnEnlaceEnLugarDelTemporalNoDesviaLosBytes) {
    const fs::path fuera = raiz / "sub" / "ajeno.txt";
    fs::create_directory(raiz / "sub");
    pruebas::escribir(fuera, "intacto");
    // Opening the temporary name through this link would put the backup's bytes into the file
    // outside. The link has to be replaced, not followed.
    fs::create_symlink(fuera, raiz / ".kelvara-a.json.parcial");
    ASSERT_TRUE(escribir("kelvara-a.json", "respaldo"));
    EXPECT_EQ(leer(fuera), "intacto");
    EXPECT_EQ(leer(raiz / "kelvara-a.json"), "respaldo");
    // Renaming the link itself into place would also read back correctly, so the kind of entry is
    // checked too.
    EXPECT_FALSE(fs::is_symlink(raiz / "kelvara-a.json"));
    EXPECT_EQ(entradas(), (std::set<std::string>{"kelvara-a.json", "sub"}));
}

TEST_F(CarpetaEscribir, CarpetaConBarraFinalYCodificada) {
    // Header names match in any case, and values are percent-decoded: "%2F" becomes a final slash
    // and "%C3%B1" becomes ñ.
    const Headers encabezados{{"Carpeta", dir + "%2F"}, {"NOMBRE", "kelvara-%C3%B1.json"}};
    ASSERT_TRUE(carpeta_escribir(InvokeBody(bytes("ñ")), encabezados));
    EXPECT_EQ(leer(raiz / "kelvara-ñ.json"), "ñ");
}

TEST_F(CarpetaEscribir, UnaCarpetaConEntradasOcupaElNombre) {
    // The inner folder keeps the target from being empty, so it must survive the failed write.
    fs::create_directories(raiz / "kelvara-a.json" / "dentro");
    Resultado<void> r = escribir("kelvara-a.json", "nuevo");
    ASSERT_FALSE(r);
    // "guardar" marks a failure when the finished temporary file is put in place; a failure while
    // making that file says "escribir". By this point the temporary file exists and has to be
    // cleaned up.
    EXPECT_EQ(r.mensaje(), "No se pudo guardar el archivo: Is a directory (os error 21)");
    EXPECT_EQ(entradas(), std::set<std::string>{"kelvara-a.json"}) << "the temporary file is removed";
    EXPECT_TRUE(fs::is_directory(raiz / "kelvara-a.json" / "dentro"));
}

TEST_F(CarpetaEscribir, RutaDeMasDeCuatroMilBytes) {
    const std::string larga = carpeta_profunda(4200);
    ASSERT_GT(larga.size(), 4096u);
    const Headers encabezados{{"carpeta", larga}, {"nombre", "kelvara-largo.json"}};
    ASSERT_TRUE(carpeta_escribir(InvokeBody(bytes("lejos")), encabezados));
    // The second write covers replacing an existing file at this depth, not only creating one.
    ASSERT_TRUE(carpeta_escribir(InvokeBody(bytes("más lejos")), encabezados));
    // A plain open of the full path would exceed the system's limit of 4096 bytes, so the file is
    // reached level by level.
    EXPECT_EQ(pruebas::leer_profundo(larga, "kelvara-largo.json"), "más lejos");
}

class EscribirAtomico : public pruebas::CarpetaTemporal {};

TEST_F(EscribirAtomico, DestinoSinCarpetaPadre) {
    // None of these has both a folder and a file name, so they are refused with a text of their
    // own and no system error.
    for (const char* destino : {"", "/", "kelvara-a.json"}) {
        Resultado<void> r = escribir_atomico(destino, bytes("x"));
        ASSERT_FALSE(r) << destino;
        EXPECT_EQ(r.mensaje(), "Ruta no válida.") << destino;
    }
}

// A folder under the temporary name is removed only when it is empty; one with entries is
// someone's, and stops the write.
TEST_F(EscribirAtomico, FallasDeEscrituraDejanElDestinoIntacto) {
    pruebas::escribir(raiz / "kelvara-a.json", "viejo");
    fs::create_directory(raiz / ".kelvara-a.json.parcial");
    pruebas::escribir(raiz / ".kelvara-a.json.parcial" / "dentro", "ajeno");
    // The temporary name is blocked before any byte is written, so both the old target and the
    // other folder's file must be unchanged.
    Resultado<void> r = escribir_atomico(ruta("kelvara-a.json"), bytes("nuevo"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.mensaje(), "No se pudo escribir el archivo: Directory not empty (os error 39)");
    EXPECT_EQ(leer(raiz / "kelvara-a.json"), "viejo");
    EXPECT_EQ(leer(raiz / ".kelvara-a.json.parcial" / "dentro"), "ajeno");

    // With its only entry gone, the same folder no longer blocks the write.
    fs::remove(raiz / ".kelvara-a.json.parcial" / "dentro");
    r = escribir_atomico(ruta("kelvara-a.json"), bytes("nuevo"));
    ASSERT_TRUE(r) << "an empty folder in the way is removed: " << r.mensaje();
    EXPECT_EQ(leer(raiz / "kelvara-a.json"), "nuevo");
    EXPECT_EQ(entradas(), std::set<std::string>{"kelvara-a.json"});

    // The atomic write does not create the parent folder; its absence is reported as a failure of
    // the writing step.
    r = escribir_atomico(ruta("falta/kelvara-a.json"), bytes("nuevo"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.mensaje(), "No se pudo escribir el archivo: No such file or directory (os error 2)");
}

TEST_F(EscribirAtomico, DestinoTerminadoEnPuntoPunto) {
    fs::create_directory(raiz / "sub");
    // The parent is "sub" and the last part is "..", so the temporary file can be written but not
    // renamed over a folder.
    Resultado<void> r = escribir_atomico(ruta("sub/.."), bytes("x"));
    ASSERT_FALSE(r);
    // Tests only how the message begins, leaving the system's own reason open.
    EXPECT_EQ(r.mensaje().rfind("No se pudo guardar el archivo: ", 0), 0u) << r.mensaje();
    EXPECT_TRUE(fs::is_empty(raiz / "sub")) << "its temporary file, .kelvara.parcial, is removed";
}

}  // namespace
}  // namespace kelvara
