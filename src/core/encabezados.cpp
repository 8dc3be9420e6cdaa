#include "core/encabezados.hpp"

#include <algorithm>
#include <optional>

#include "core/mensajes.hpp"
#include "core/unicode.hpp"

namespace kelvara {
namespace {

std::optional<int> valor_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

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

std::string decodificar_porcentajes(std::string_view valor) {
    std::string bytes;
    bytes.reserve(valor.size());
    for (std::size_t i = 0; i < valor.size(); ++i) {
        if (valor[i] == '%' && valor.size() - i > 2) {
            const std::optional<int> alto = valor_hex(valor[i + 1]);
            const std::optional<int> bajo = valor_hex(valor[i + 2]);
            if (alto && bajo) {
                bytes.push_back(static_cast<char>(*alto * 16 + *bajo));
                i += 2;
                continue;
            }
        }
        bytes.push_back(valor[i]);
    }
    return bytes;
}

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
