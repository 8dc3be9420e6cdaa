#pragma once
// UTF-8 helpers for the checks of command arguments.
#include <string>
#include <string_view>

namespace kelvara {

// Reads bytes as UTF-8, replacing each maximal ill-formed subpart with U+FFFD.
std::string utf8_con_reemplazo(std::string_view bytes);

// Removes characters with the Unicode White_Space property from both ends of valid UTF-8.
std::string_view recortar_espacios(std::string_view texto);

}  // namespace kelvara
