#include "os/error_sistema.hpp"

#include <cstring>

#include "core/texto_error.hpp"

namespace kelvara::os {

std::string texto_error_sistema(int codigo) {
    char memoria[256];
    // The GNU strerror_r may answer with a static text instead of filling the buffer.
    return texto_con_codigo(strerror_r(codigo, memoria, sizeof memoria), codigo);
}

}  // namespace kelvara::os
