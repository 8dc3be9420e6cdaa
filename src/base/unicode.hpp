#pragma once
// UTF-8 helpers for the checks of command arguments.
#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

// Reads bytes as UTF-8, replacing each maximal ill-formed subpart with U+FFFD.
std::string utf8_con_reemplazo(std::string_view bytes);

// Removes characters with the Unicode White_Space property from both ends of valid UTF-8.
std::string_view recortar_espacios(std::string_view texto);

// UTF-8 read with replacement (as utf8_con_reemplazo), as UTF-16.
std::u16string utf16_de_utf8(std::string_view texto);

// UTF-16 as the system stores names, which may hold unpaired surrogates: each becomes U+FFFD.
std::string utf8_de_utf16(std::u16string_view texto);

// The same, or nothing when the text holds an unpaired surrogate (it is not Unicode text).
std::optional<std::string> utf8_estricto_de_utf16(std::u16string_view texto);

}  // namespace kelvara
