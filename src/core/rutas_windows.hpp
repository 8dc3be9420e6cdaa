#pragma once
// Windows path forms, as pure text rules usable on every platform.
#include <optional>
#include <string>
#include <string_view>

#include "base/resultado.hpp"
#include "core/rutas.hpp"

namespace kelvara::windows {

// Absolute by the Windows rules: a prefix (drive, share, device, verbatim) and a root.
bool es_ruta_absoluta(std::string_view ruta);

// The drive or share prefix that begins the path, exactly as written ("E:", "\\server\share",
// "\\.\X", "\\?\E:" ...), or nothing when the first component is no such prefix.
std::optional<std::string_view> prefijo_de_unidad(std::string_view ruta);

// The root a drive-type query takes: the prefix exactly as written, then one "\" ("E:" gives
// "E:\"); nothing when the path begins with no prefix.
std::optional<std::string> raiz_de_unidad(std::string_view ruta);

// The folder, one "\" unless it already ends in "\" or "/", then the name.
std::string unir_ruta(std::string_view carpeta, std::string_view nombre);

// The path without its last part; a root keeps its separator ("E:\x" gives "E:\"). Nothing
// when there is no parent: the empty text, a bare name, or only a prefix or a root.
std::optional<std::string> carpeta_padre(std::string_view ruta);

// As kelvara::partes_de_destino, by these rules: "Ruta no válida." without a parent folder.
Resultado<PartesDestino> partes_de_destino(std::string_view destino);

// Paths from this many UTF-16 units on take the long-path form: a folder's path must leave
// room for a short file name inside it under the classic limit of 260.
inline constexpr std::size_t largo_forma_larga = 248;

// The long-path form ("\\?\C:\..." or "\\?\UNC\server\share\...") of an absolute drive
// or share path that long: separators made "\", empty and "." parts dropped and ".." taken
// back, since the system reads such a path verbatim. Shorter paths, relative ones and
// device or verbatim paths come back unchanged.
std::u16string forma_larga(std::u16string_view ruta);

}  // namespace kelvara::windows
