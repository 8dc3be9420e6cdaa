/*
 * Trims a proposed file name, then accepts it only if it passes the plain-name checks.
 */
#include "core/nombre_archivo.hpp"

#include "core/mensajes.hpp"
#include "base/unicode.hpp"

namespace kelvara {
namespace {

constexpr std::size_t bytes_maximos = 200;

bool letra_ascii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool es_nombre_simple(std::string_view nombre) {
    if (nombre.empty() || nombre == "." || nombre == "..") return false;
    // The explicit length 3 keeps the NUL in the search set; a bare literal would stop before it.
    if (nombre.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // "C:x" holds no separator, yet Windows reads it as a path on a drive.
    if (nombre.size() >= 2 && letra_ascii(nombre[0]) && nombre[1] == ':') return false;
    return nombre.size() <= bytes_maximos;
}

}  // namespace

Resultado<std::string> validar_nombre_archivo(std::string_view nombre) {
    const std::string_view recortado = recortar_espacios(nombre);
    if (!es_nombre_simple(recortado)) return error(std::string(mensajes::nombre_no_valido));
    return std::string(recortado);
}

}  // namespace kelvara
