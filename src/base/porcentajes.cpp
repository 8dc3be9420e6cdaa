#include "base/porcentajes.hpp"

#include <optional>

namespace kelvara {
namespace {

std::optional<int> valor_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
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

}  // namespace kelvara
