#pragma once
// UTF-8 at the OS layer's interface, UTF-16 at the system's calls.
#include <optional>
#include <string>
#include <string_view>

namespace kelvara::os::win32 {

std::wstring a_utf16(std::string_view texto);

// Unpaired surrogates, which names may hold, become U+FFFD.
std::string a_utf8(std::wstring_view texto);

// Nothing when the text holds an unpaired surrogate.
std::optional<std::string> a_utf8_estricto(std::wstring_view texto);

// A path as the system's calls take it, in the long-path form when it is long; nothing when
// it holds a NUL, which would cut it short.
std::optional<std::wstring> ruta_sistema(std::string_view ruta);

}  // namespace kelvara::os::win32
