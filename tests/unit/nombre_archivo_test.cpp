/*
 * Pins down which file names validar_nombre_archivo accepts and what it returns for them. One
 * table pairs accepted inputs with their trimmed form, the other lists inputs that must all fail
 * with the same message.
 */
#include "core/nombre_archivo.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kelvara {
namespace {

std::string repetir(const std::string& s, int veces) {
    std::string r;
    for (int i = 0; i < veces; ++i) r += s;
    return r;
}

// Length is counted in bytes after trimming: 200 letters pass even with four spaces around them,
// and 100 two-byte characters make exactly 200.
TEST(ValidarNombreArchivoTest, AceptaUnNombreSimpleRecortado) {
    const struct {
        std::string entrada;
        std::string esperado;
    } casos[] = {
        {"respaldo.json", "respaldo.json"},
        {"  respaldo 1.json\t", "respaldo 1.json"},
        {"\t\r\n respaldo \xE3\x80\x80", "respaldo"},
        {"\xE2\x80\x8B" "a", "\xE2\x80\x8B" "a"},  // U+200B is no white space
        {"...", "..."},
        {".oculto", ".oculto"},
        {"respaldo:1", "respaldo:1"},
        {"1:b", "1:b"},
        {"\xC3\xB1:b", "\xC3\xB1:b"},
        {"*?<>|\"", "*?<>|\""},
        {"CON", "CON"},
        {repetir("a", 200), repetir("a", 200)},
        {"  " + repetir("a", 200) + "  ", repetir("a", 200)},
        {repetir("\xC3\xB1", 100), repetir("\xC3\xB1", 100)},
    };
    for (const auto& caso : casos) {
        const auto nombre = validar_nombre_archivo(caso.entrada);
        // Stops the test before an empty result is dereferenced on the next line.
        ASSERT_TRUE(nombre) << caso.entrada;
        EXPECT_EQ(*nombre, caso.esperado);
    }
}

TEST(ValidarNombreArchivoTest, RechazaConUnSoloMensaje) {
    // The NUL entries give an explicit length, since a plain literal would end at the NUL. The
    // last entry is 199 + 2 = 201 bytes, one over the limit although it has only 200 characters.
    const std::string casos[] = {
        "",
        "   ",
        "\xE3\x80\x80\t",
        ".",
        "..",
        " .. ",
        "/",
        "\\",
        "a/b",
        "a\\b",
        "carpeta/",
        std::string("a\0b", 3),
        std::string(1, '\0'),
        "C:",
        "c:respaldo",
        " Z:\\x",
        repetir("a", 201),
        repetir("\xC3\xB1", 101),
        repetir("a", 199) + "\xC3\xB1",
    };
    for (const auto& entrada : casos) {
        const auto nombre = validar_nombre_archivo(entrada);
        ASSERT_FALSE(nombre) << entrada;
        EXPECT_EQ(nombre.mensaje(), "Nombre de archivo no válido.");
    }
}

}  // namespace
}  // namespace kelvara
