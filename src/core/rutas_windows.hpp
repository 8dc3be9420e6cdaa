#pragma once
// Windows path forms, as pure text rules usable on every platform.
#include <optional>
#include <string_view>

namespace kelvara::windows {

// Absolute by the Windows rules: a prefix (drive, share, device, verbatim) and a root.
bool es_ruta_absoluta(std::string_view ruta);

// The drive or share prefix that begins the path, exactly as written ("E:", "\\server\share",
// "\\.\X", "\\?\E:" ...), or nothing when the first component is no such prefix.
std::optional<std::string_view> prefijo_de_unidad(std::string_view ruta);

}  // namespace kelvara::windows
