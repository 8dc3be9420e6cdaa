#pragma once
#include <string>
#include <string_view>

#include "base/resultado.hpp"

namespace kelvara {

// A trimmed, single plain file name of at most 200 bytes, or "Nombre de archivo no válido.".
Resultado<std::string> validar_nombre_archivo(std::string_view nombre);

}  // namespace kelvara
