#include "archivos/encabezados.hpp"

#include <algorithm>

#include "base/porcentajes.hpp"
#include "base/unicode.hpp"
#include "core/mensajes.hpp"

namespace kelvara {
namespace {

char minuscula_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool mismo_nombre(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, minuscula_ascii, minuscula_ascii);
}

bool ascii_visible(std::string_view valor) {
    return std::ranges::all_of(valor, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0x09 || (b >= 0x20 && b <= 0x7E);
    });
}

}  // namespace

Resultado<std::string> leer_dato_encabezado(const framework::Headers& encabezados,
                                            std::string_view nombre) {
    const auto encabezado = std::ranges::find_if(
        encabezados, [&](const framework::Header& h) { return mismo_nombre(h.name, nombre); });
    if (encabezado == encabezados.end() || !ascii_visible(encabezado->value)) {
        return error(mensajes::falta_dato(nombre));
    }
    return utf8_con_reemplazo(decodificar_porcentajes(encabezado->value));
}

}  // namespace kelvara
