#pragma once
#include <string>
#include <string_view>

#include "base/resultado.hpp"
#include "os/archivos.hpp"

namespace kelvara {

// A host message: its Spanish prefix, then the system's text of the failure.
inline Error con_texto(std::string_view prefijo, const os::ErrorSistema& fallo) {
    return error(std::string(prefijo).append(fallo.texto()));
}

}  // namespace kelvara
