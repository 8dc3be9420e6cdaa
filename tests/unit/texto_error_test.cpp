/*
 * Fixes the text of a system error: the description without its trailing whitespace, followed by
 * the code in parentheses. Leading and inner spaces stay, and an empty description still gets the
 * suffix with its space.
 */
#include "core/texto_error.hpp"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(TextoError, DescripcionSinBlancosFinalesYElCodigo) {
    const std::pair<const char*, const char*> casos[] = {
        {"Access denied.\r\n", "Access denied. (os error 5)"},
        {"Acceso denegado. \t \r\n", "Acceso denegado. (os error 5)"},
        {"  dentro  y fuera ", "  dentro  y fuera (os error 5)"},
        {"", " (os error 5)"},
    };
    for (const auto& [descripcion, texto] : casos) EXPECT_EQ(texto_con_codigo(descripcion, 5), texto) << descripcion;
    EXPECT_EQ(texto_con_codigo("x", -2147024891), "x (os error -2147024891)");
}

TEST(TextoError, SinDescripcionDelSistema) {
    EXPECT_EQ(texto_con_codigo(descripcion_faltante(15100, 317), 15100),
              "OS Error 15100 (FormatMessageW() returned error 317) (os error 15100)");
}

}  // namespace
}  // namespace kelvara
