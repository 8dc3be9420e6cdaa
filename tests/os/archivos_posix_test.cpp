/*
 * Checks the POSIX side of the file layer: how an entry is judged regular, the wording of system
 * errors, and the open folder object. The folder tests work on a real temporary folder, and the
 * expected error numbers and texts are those of Linux.
 */
#include "os/archivos.hpp"

#include <dirent.h>

#include <gtest/gtest.h>

#include "os/carpeta_temporal.hpp"
#include "os/posix/entradas.hpp"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

TEST(ArchivoRegular, PorElTipoDeLaEntradaYSoloSiFaltaSePregunta) {
    struct Caso {
        unsigned char tipo;
        std::optional<mode_t> modo;
        bool regular;
        // How many times the mode may be asked for: none when the entry's type already settles it.
        int preguntas;
    };
    // DT_UNKNOWN is what some file systems report for every entry, so only then is the mode
    // needed. A mode that cannot be read counts as not regular, and a link is not followed.
    const Caso casos[] = {
        {DT_REG, std::nullopt, true, 0},
        {DT_DIR, std::nullopt, false, 0},
        {DT_LNK, std::nullopt, false, 0},
        {DT_FIFO, std::nullopt, false, 0},
        {DT_UNKNOWN, S_IFREG | 0444, true, 1},
        {DT_UNKNOWN, S_IFLNK | 0777, false, 1},
        {DT_UNKNOWN, S_IFDIR | 0755, false, 1},
        {DT_UNKNOWN, std::nullopt, false, 1},
    };
    for (const Caso& caso : casos) {
        int preguntas = 0;
        const bool regular = os::posix::es_archivo_regular(caso.tipo, [&] {
            ++preguntas;
            return caso.modo;
        });
        // The cast prints the type as a number; an unsigned char would print as a character.
        EXPECT_EQ(regular, caso.regular) << int(caso.tipo);
        EXPECT_EQ(preguntas, caso.preguntas) << int(caso.tipo);
    }
}

TEST(ErrorSistema, Textos) {
    EXPECT_EQ(os::ErrorSistema::de_numero(ENOSPC).texto(), "No space left on device (os error 28)");
    EXPECT_EQ(os::ErrorSistema::de_numero(EACCES).texto(), "Permission denied (os error 13)");
    EXPECT_EQ(os::ErrorSistema::escritura_sin_avance().texto(), "failed to write whole buffer");
}

class CarpetaAbierta : public pruebas::CarpetaTemporal {};

// After the rename a new, empty folder takes the old path. Code that went back to the path would
// write there, so the file must turn up in "movida".
TEST_F(CarpetaAbierta, SigueSiendoLaMismaAunqueSuRutaCambie) {
    fs::create_directory(raiz / "usb");
    os::ResultadoSistema<os::Carpeta> carpeta = os::Carpeta::abrir(ruta("usb"));
    ASSERT_TRUE(carpeta);
    fs::rename(raiz / "usb", raiz / "movida");
    fs::create_directory(raiz / "usb");
    // The result converts to true when there is an error, so false here means the replacement
    // worked.
    ASSERT_FALSE(carpeta->reemplazar_archivo(".a.parcial", "a", pruebas::bytes("x")));
    EXPECT_TRUE(fs::exists(raiz / "movida" / "a"));
    EXPECT_TRUE(fs::is_empty(raiz / "usb"));
}

TEST_F(CarpetaAbierta, ListarDosVecesDaLoMismo) {
    for (const char* nombre : {"a", "b", "c"}) pruebas::escribir(raiz / nombre, "");
    os::ResultadoSistema<os::Carpeta> carpeta = os::Carpeta::abrir(dir);
    ASSERT_TRUE(carpeta);
    auto primera = carpeta->archivos_regulares();
    // Listing must start from the beginning each time; a read position kept from the first pass
    // would leave this list empty.
    auto segunda = carpeta->archivos_regulares();
    ASSERT_TRUE(primera);
    ASSERT_TRUE(segunda);
    EXPECT_EQ(primera->size(), 3u);
    EXPECT_EQ(*primera, *segunda);
}

TEST_F(CarpetaAbierta, AbrirLoQueNoEsCarpeta) {
    pruebas::escribir(raiz / "archivo", "");
    fs::create_symlink(raiz / "falta", raiz / "roto");
    struct Caso {
        std::string ruta;
        int numero;
    };
    // The broken link is followed and so gives ENOENT. The text with a NUL must not be cut to the
    // real folder before it, and the path beyond 4200 bytes must fail for its absent last part,
    // not for its length.
    const Caso casos[] = {
        {ruta("falta"), ENOENT},
        {ruta("archivo"), ENOTDIR},
        {ruta("roto"), ENOENT},
        {"", ENOENT},
        {dir + std::string("\0", 1), EINVAL},
        {carpeta_profunda(4200) + "/falta", ENOENT},
    };
    for (const Caso& caso : casos) {
        os::ResultadoSistema<os::Carpeta> carpeta = os::Carpeta::abrir(caso.ruta);
        ASSERT_FALSE(carpeta) << caso.ruta;
        EXPECT_EQ(carpeta.error().numero(), caso.numero) << caso.ruta;
    }
}

}  // namespace
}  // namespace kelvara
