/*
 * Passes pairs of file attributes and reparse tag to `es_archivo_listado` and checks which entries
 * count as listed files.
 */
#include "core/atributos_windows.hpp"

#include <gtest/gtest.h>

namespace kelvara::windows {
namespace {

TEST(AtributosWindows, CarpetasYSustitutosDeNombreQuedanFuera) {
    constexpr std::uint32_t solo_lectura = 0x1, oculto = 0x2, sistema = 0x4, archivo = 0x20, normal = 0x80;
    constexpr std::uint32_t symlink = 0xA000000C, junction = 0xA0000003, dedup = 0x80000013, nube = 0x9000001A;
    struct Caso {
        std::uint32_t atributos;
        std::uint32_t etiqueta;
        bool listado;
    };
    // The folder attribute excludes an entry whatever its tag. For a file with the reparse
    // attribute the tag decides: `symlink` excludes it, while `dedup` and `nube` keep it, so the
    // attribute alone must not be the reason to drop a file.
    const Caso casos[] = {
        {normal, 0, true},
        {archivo | oculto | sistema | solo_lectura, 0, true},
        {atributo_carpeta, 0, false},
        {atributo_carpeta | oculto, 0, false},
        {atributo_reanalisis | archivo, symlink, false},
        {atributo_reanalisis | atributo_carpeta, symlink, false},
        {atributo_reanalisis | atributo_carpeta, junction, false},
        {atributo_reanalisis | archivo, dedup, true},
        {atributo_reanalisis | archivo, nube, true},
        // What Wine reports for a Linux link: the attribute, but tag 0.
        {atributo_reanalisis | archivo, 0, true},
        {atributo_reanalisis | atributo_carpeta, 0, false},
        // A tag without the attribute means nothing.
        {archivo, symlink, true},
    };
    for (const Caso& caso : casos) {
        // Printed in hexadecimal, so a failing pair can be matched with the constants above.
        EXPECT_EQ(es_archivo_listado(caso.atributos, caso.etiqueta), caso.listado)
            << std::hex << caso.atributos << " " << caso.etiqueta;
    }
}

}  // namespace
}  // namespace kelvara::windows
