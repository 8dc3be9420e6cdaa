#pragma once
#include <string>
#include <string_view>

#include "base/resultado.hpp"

namespace kelvara {

// The unchanged text when it is an absolute path of a folder that exists now (links followed);
// otherwise the folder message. A relative text is never looked up.
Resultado<std::string> validar_carpeta(std::string_view texto);

}  // namespace kelvara
