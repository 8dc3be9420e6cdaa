#include "os/error_sistema.hpp"

#include <cstring>

namespace kelvara::os {

std::string texto_error_sistema(int codigo) {
    char memoria[256];
    // The GNU strerror_r may answer with a static text instead of filling the buffer.
    std::string texto = strerror_r(codigo, memoria, sizeof memoria);
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t' || texto.back() == '\n' ||
                              texto.back() == '\r')) {
        texto.pop_back();
    }
    return texto + " (os error " + std::to_string(codigo) + ")";
}

}  // namespace kelvara::os
