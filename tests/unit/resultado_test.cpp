/*
 * Fixes what a Resultado reports in its two states: a success has an empty message and gives its
 * value, if it carries one, by dereferencing; a failure made with error() tests as false and keeps
 * the text it was given.
 */
#include "base/resultado.hpp"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

// Callers print the message of whatever they got, successes included.
TEST(Resultado, UnExitoNoTieneMensaje) {
    const Resultado<void> hecho;
    EXPECT_TRUE(hecho.ok());
    EXPECT_EQ(hecho.mensaje(), "");
    const Resultado<std::string> valor = std::string("kelvara-a.json");
    EXPECT_EQ(valor.mensaje(), "");
    EXPECT_EQ(*valor, "kelvara-a.json");
}

TEST(Resultado, UnaFallaLlevaSuMensaje) {
    const Resultado<void> fallo = error("No se pudo escribir el archivo: x");
    EXPECT_FALSE(fallo.ok());
    EXPECT_EQ(fallo.mensaje(), "No se pudo escribir el archivo: x");
    const Resultado<std::string> otro = error("Ruta no válida.");
    EXPECT_FALSE(otro);
    EXPECT_EQ(otro.mensaje(), "Ruta no válida.");
}

}  // namespace
}  // namespace kelvara
