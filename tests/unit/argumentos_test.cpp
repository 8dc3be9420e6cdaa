/*
 * Runs tables of request bodies through `argumento_requerido` and `argumento_opcional`, and
 * compares either the accepted text or the exact error message. Bodies are JSON values of any kind
 * or raw bytes, and both tests share `Caso` and the message builder `invalido`.
 */
#include "archivos/argumentos.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kelvara {
namespace {

using nlohmann::json;

// The parameters come as command then key, while the text names the key first.
std::string invalido(std::string_view comando, std::string_view clave, std::string_view detalle) {
    return "invalid args `" + std::string(clave) + "` for command `" + std::string(comando) +
           "`: " + std::string(detalle);
}

// The two tests tell success apart differently. For a required argument an empty `texto` means
// failure; for an optional one it is also a valid result, so there an empty `mensaje` marks
// success.
struct Caso {
    framework::InvokeBody cuerpo;
    std::optional<std::string> texto;  // the accepted value, or nothing when it fails
    std::string mensaje;
};

TEST(ArgumentosTest, Requerido) {
    // Also expected for bodies that are not objects, such as an array, a number or null: they
    // count as lacking the key.
    const std::string falta =
        invalido("carpeta_listar", "carpeta", "command carpeta_listar missing required key carpeta");
    auto tipo = [](std::string_view descripcion) {
        return invalido("carpeta_listar", "carpeta",
                        "invalid type: " + std::string(descripcion) + ", expected a string");
    };
    const std::string bytes = invalido(
        "carpeta_listar", "carpeta",
        "command carpeta_listar expected a value for key carpeta but the IPC call used a bytes payload");
    // Accepted text is kept as it is, spaces and empty strings included, and other keys are
    // ignored, but the key must match in case. Numbers in messages keep their kind: 2.0 stays
    // `2.0`, 1e21 is written out in full with a final .0, and the largest unsigned 64-bit value
    // does not turn negative. The bytes `{}` are refused as bytes, not parsed as JSON.
    const Caso casos[] = {
        {json::parse(R"({"carpeta":"C:\\Respaldos"})"), "C:\\Respaldos", ""},
        {json::parse(R"({"carpeta":" C:\\x ","otro":1})"), " C:\\x ", ""},
        {json::parse(R"({"carpeta":""})"), "", ""},
        {json::object(), std::nullopt, falta},
        {json::parse(R"({"Carpeta":"x"})"), std::nullopt, falta},
        {json::array({"x"}), std::nullopt, falta},
        {json(5), std::nullopt, falta},
        {json(nullptr), std::nullopt, falta},
        {json("carpeta"), std::nullopt, falta},
        {json::parse(R"({"carpeta":5})"), std::nullopt, tipo("integer `5`")},
        {json::parse(R"({"carpeta":-3})"), std::nullopt, tipo("integer `-3`")},
        {json::parse(R"({"carpeta":18446744073709551615})"), std::nullopt,
         tipo("integer `18446744073709551615`")},
        {json::parse(R"({"carpeta":1.5})"), std::nullopt, tipo("floating point `1.5`")},
        {json::parse(R"({"carpeta":2.0})"), std::nullopt, tipo("floating point `2.0`")},
        {json::parse(R"({"carpeta":1e21})"), std::nullopt,
         tipo("floating point `1000000000000000000000.0`")},
        {json::parse(R"({"carpeta":0.1})"), std::nullopt, tipo("floating point `0.1`")},
        {json::parse(R"({"carpeta":true})"), std::nullopt, tipo("boolean `true`")},
        {json::parse(R"({"carpeta":false})"), std::nullopt, tipo("boolean `false`")},
        {json::parse(R"({"carpeta":null})"), std::nullopt, tipo("null")},
        {json::parse(R"({"carpeta":{}})"), std::nullopt, tipo("a map")},
        {json::parse(R"({"carpeta":["C:\\"]})"), std::nullopt, tipo("a sequence")},
        {framework::Bytes{'{', '}'}, std::nullopt, bytes},
        {framework::Bytes{}, std::nullopt, bytes},
    };
    for (const auto& caso : casos) {
        const auto valor = argumento_requerido(caso.cuerpo, "carpeta_listar", "carpeta");
        if (caso.texto) {
            ASSERT_TRUE(valor) << valor.mensaje();
            EXPECT_EQ(*valor, *caso.texto);
        } else {
            ASSERT_FALSE(valor) << *valor;
            EXPECT_EQ(valor.mensaje(), caso.mensaje);
        }
    }
}

TEST(ArgumentosTest, Opcional) {
    // A missing key, an explicit null and a body that is not an object all give an empty optional
    // without error. A value of another type or a bytes payload still fails, so a wrong call is
    // not mistaken for an omitted argument.
    const Caso casos[] = {
        {json::parse(R"({"titulo":"Elegir carpeta"})"), "Elegir carpeta", ""},
        {json::parse(R"({"titulo":""})"), "", ""},
        {json::object(), std::nullopt, ""},
        {json::parse(R"({"titulo":null})"), std::nullopt, ""},
        {json::parse(R"({"Titulo":"x"})"), std::nullopt, ""},
        {json(nullptr), std::nullopt, ""},
        {json::array({"x"}), std::nullopt, ""},
        {json(7), std::nullopt, ""},
        {json::parse(R"({"titulo":7})"), std::nullopt,
         invalido("elegir_carpeta", "titulo", "invalid type: integer `7`, expected a string")},
        {json::parse(R"({"titulo":[]})"), std::nullopt,
         invalido("elegir_carpeta", "titulo", "invalid type: a sequence, expected a string")},
        {framework::Bytes{1, 2}, std::nullopt,
         invalido("elegir_carpeta", "titulo",
                  "command elegir_carpeta expected a value for key titulo but the IPC call used a "
                  "bytes payload")},
    };
    for (const auto& caso : casos) {
        const auto valor = argumento_opcional(caso.cuerpo, "elegir_carpeta", "titulo");
        if (caso.mensaje.empty()) {
            ASSERT_TRUE(valor) << valor.mensaje();
            // The result wraps an optional, so one dereference leaves an optional to compare, and
            // absent is told apart from an empty string.
            EXPECT_EQ(*valor, caso.texto);
        } else {
            ASSERT_FALSE(valor);
            EXPECT_EQ(valor.mensaje(), caso.mensaje);
        }
    }
}

}  // namespace
}  // namespace kelvara
