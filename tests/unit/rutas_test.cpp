/*
 * Checks, for paths that use "/", how a folder and a file name are joined and how a destination is
 * split into folder, name and temporary name. Each check prints its input path, so a failing row
 * can be told from the others.
 */
#include "core/rutas.hpp"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(UnirRuta, UnaSolaBarraEntreCarpetaYNombre) {
    struct Caso {
        const char* carpeta;
        const char* esperado;
    };
    // A slash is added only when the folder lacks one at its end. Slashes already there are not
    // collapsed, so "/media/usb//" keeps both.
    const Caso casos[] = {
        {"/media/usb", "/media/usb/kelvara-1.json"},
        {"/media/usb/", "/media/usb/kelvara-1.json"},
        {"/", "/kelvara-1.json"},
        {"/media/usb//", "/media/usb//kelvara-1.json"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(unir_ruta(caso.carpeta, "kelvara-1.json"), caso.esperado) << caso.carpeta;
    }
}

TEST(PartesDestino, CarpetaNombreYTemporal) {
    struct Caso {
        const char* destino;
        const char* carpeta;
        const char* nombre;
        const char* temporal;
    };
    // The temporary name is a dot, the name without its final slash, and ".parcial": "sub/" gives
    // ".sub.parcial" although nombre keeps the slash. A name of ".." gets the fixed
    // ".kelvara.parcial" instead. Extra slashes before the name are dropped from the folder, but a
    // lone "/" stays as the root.
    const Caso casos[] = {
        {"/media/usb/diario.bin", "/media/usb", "diario.bin", ".diario.bin.parcial"},
        {"/diario.bin", "/", "diario.bin", ".diario.bin.parcial"},
        {"/media/usb//diario.bin", "/media/usb", "diario.bin", ".diario.bin.parcial"},
        {"/media/usb/.oculto", "/media/usb", ".oculto", "..oculto.parcial"},
        {"/media/usb/..", "/media/usb", "..", ".kelvara.parcial"},
        {"/media/usb/sub/", "/media/usb", "sub/", ".sub.parcial"},
        {"/media/usb/ con espacios ", "/media/usb", " con espacios ", ". con espacios .parcial"},
        {"relativa/diario.bin", "relativa", "diario.bin", ".diario.bin.parcial"},
    };
    for (const Caso& caso : casos) {
        Resultado<PartesDestino> partes = partes_de_destino(caso.destino);
        // Must stop the test here, since the lines below dereference partes and a failure has no
        // value to give.
        ASSERT_TRUE(partes) << caso.destino;
        EXPECT_EQ(partes->carpeta, caso.carpeta) << caso.destino;
        EXPECT_EQ(partes->nombre, caso.nombre) << caso.destino;
        EXPECT_EQ(partes->temporal, caso.temporal) << caso.destino;
    }
}

TEST(PartesDestino, SinCarpetaPadreLaRutaNoEsValida) {
    // "diario.bin" has a name but no folder, so it is refused, while "/diario.bin" above is
    // accepted with "/" as its folder.
    for (const char* destino : {"", "/", "///", "diario.bin"}) {
        Resultado<PartesDestino> partes = partes_de_destino(destino);
        ASSERT_FALSE(partes) << '"' << destino << '"';
        EXPECT_EQ(partes.mensaje(), "Ruta no válida.") << '"' << destino << '"';
    }
}

}  // namespace
}  // namespace kelvara
