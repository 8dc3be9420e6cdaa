/*
 * Takes one string out of a command's arguments or builds the error text that tells the caller
 * what was wrong. Both public functions check in the same order: first that the body is JSON and
 * not raw bytes, then that the key is there, then that its value is a string. They differ in what
 * a missing or null value means. The error texts share one frame, made by argumento_invalido, and
 * the small helpers above it describe the offending value. Nothing here keeps state between calls.
 */
#include "archivos/argumentos.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kelvara {
namespace {

using nlohmann::json;

// Plain decimal, the shortest text that reads back the same, always with a decimal point.
std::string texto_de_flotante(double valor) {
    // These go first because to_chars would spell them as words too, and the step that adds a
    // decimal point would then append ".0" to them.
    if (std::isnan(valor)) return "NaN";
    if (std::isinf(valor)) return valor < 0 ? "-inf" : "inf";
    // Fixed notation writes out all the zeros, so very small values are the long ones: -5e-324
    // takes a sign, "0.", 323 zeros and a 5, which is 327 characters.
    char bufer[400];
    const auto [fin, codigo] =
        std::to_chars(bufer, bufer + sizeof bufer, valor, std::chars_format::fixed);
    std::string texto = codigo == std::errc{} ? std::string(bufer, fin) : std::to_string(valor);
    // A whole number such as 3.0 comes out as "3" and becomes "3.0", so the message does not show
    // it as an integer; 0.5 stays as it is.
    if (texto.find('.') == std::string::npos) texto += ".0";
    return texto;
}

// Numbers and booleans are shown with their value, while strings, maps and sequences are named by
// kind alone, so their contents do not get into the error text.
std::string descripcion_breve(const json& valor) {
    switch (valor.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return valor.get<bool>() ? "boolean `true`" : "boolean `false`";
        case json::value_t::number_integer:
            return "integer `" + std::to_string(valor.get<std::int64_t>()) + "`";
        // Kept apart from the signed case so that integers above the signed 64-bit maximum print
        // correctly.
        case json::value_t::number_unsigned:
            return "integer `" + std::to_string(valor.get<std::uint64_t>()) + "`";
        case json::value_t::number_float:
            return "floating point `" + texto_de_flotante(valor.get<double>()) + "`";
        case json::value_t::string: return "a string";
        case json::value_t::object: return "a map";
        case json::value_t::array: return "a sequence";
        case json::value_t::binary: return "a byte array";
        case json::value_t::discarded: break;
    }
    return "a value";
}

// For key "ruta" of command "abrir" the text starts with: invalid args `ruta` for command `abrir`:
// and the detail follows.
std::string argumento_invalido(std::string_view comando, std::string_view clave,
                               std::string_view detalle) {
    std::string texto = "invalid args `";
    texto.append(clave).append("` for command `").append(comando).append("`: ").append(detalle);
    return texto;
}

Error falta_clave(std::string_view comando, std::string_view clave) {
    std::string detalle = "command ";
    detalle.append(comando).append(" missing required key ").append(clave);
    return error(argumento_invalido(comando, clave, detalle));
}

Error tipo_invalido(std::string_view comando, std::string_view clave, const json& valor) {
    return error(argumento_invalido(comando, clave,
                                    "invalid type: " + descripcion_breve(valor) + ", expected a string"));
}

Error cuerpo_de_bytes(std::string_view comando, std::string_view clave) {
    std::string detalle = "command ";
    detalle.append(comando)
        .append(" expected a value for key ")
        .append(clave)
        .append(" but the IPC call used a bytes payload");
    return error(argumento_invalido(comando, clave, detalle));
}

// The member of that exact key, or nothing when the arguments are not an object or lack it.
const json* miembro(const json& argumentos, std::string_view clave) {
    // The pointer returned below refers into the arguments themselves, so it is valid only while
    // they live and stay unchanged.
    if (!argumentos.is_object()) return nullptr;
    const auto encontrado = argumentos.find(clave);
    return encontrado == argumentos.end() ? nullptr : &*encontrado;
}

}  // namespace

// A null value counts as present here, so it fails with "invalid type: null, expected a string"
// and not as a missing key. An empty string is accepted.
Resultado<std::string> argumento_requerido(const framework::InvokeBody& cuerpo,
                                           std::string_view comando, std::string_view clave) {
    const json* argumentos = std::get_if<json>(&cuerpo);
    if (!argumentos) return cuerpo_de_bytes(comando, clave);
    const json* valor = miembro(*argumentos, clave);
    if (!valor) return falta_clave(comando, clave);
    if (!valor->is_string()) return tipo_invalido(comando, clave, *valor);
    return valor->get<std::string>();
}

Resultado<std::optional<std::string>> argumento_opcional(const framework::InvokeBody& cuerpo,
                                                         std::string_view comando,
                                                         std::string_view clave) {
    const json* argumentos = std::get_if<json>(&cuerpo);
    // A bytes body is an error even though the argument is optional; only JSON arguments can leave
    // it out.
    if (!argumentos) return cuerpo_de_bytes(comando, clave);
    const json* valor = miembro(*argumentos, clave);
    // The arguments {} and a key set to null both give the empty optional, while an empty string
    // gives a present value. A number or a map still fails in the next check.
    if (!valor || valor->is_null()) return std::optional<std::string>{};
    if (!valor->is_string()) return tipo_invalido(comando, clave, *valor);
    return std::optional<std::string>(valor->get<std::string>());
}

}  // namespace kelvara
