#pragma once
// Decoding of a command's JSON arguments, with the bridge's English failure texts.
#include <optional>
#include <string>
#include <string_view>

#include "base/resultado.hpp"
#include "framework/invoke.hpp"

namespace kelvara {

// A member that must be a JSON string.
Resultado<std::string> argumento_requerido(const framework::InvokeBody& cuerpo,
                                           std::string_view comando, std::string_view clave);

// Absent when missing, null, or when the arguments are not an object; else must be a string.
Resultado<std::optional<std::string>> argumento_opcional(const framework::InvokeBody& cuerpo,
                                                         std::string_view comando,
                                                         std::string_view clave);

}  // namespace kelvara
