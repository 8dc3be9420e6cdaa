/*
 * Converts between UTF-8 and the system's wide strings by way of char16_t, the type the core
 * conversions use. Paths for system calls also pass through the long-path rule.
 */
#include "os/win32/texto.hpp"

#include "core/rutas_windows.hpp"
#include "base/unicode.hpp"

namespace kelvara::os::win32 {
namespace {

// wchar_t is UTF-16 on Windows; the portable rules speak char16_t.
std::wstring ancho(std::u16string_view texto) { return std::wstring(texto.begin(), texto.end()); }
// Copies unit by unit without checking surrogates; the UTF-8 conversion that follows decides what
// becomes of unpaired ones.
std::u16string de_ancho(std::wstring_view texto) { return std::u16string(texto.begin(), texto.end()); }

}  // namespace

std::wstring a_utf16(std::string_view texto) { return ancho(utf16_de_utf8(texto)); }

std::string a_utf8(std::wstring_view texto) { return utf8_de_utf16(de_ancho(texto)); }

std::optional<std::string> a_utf8_estricto(std::wstring_view texto) { return utf8_estricto_de_utf16(de_ancho(texto)); }

std::optional<std::wstring> ruta_sistema(std::string_view ruta) {
    if (ruta.find('\0') != std::string_view::npos) return std::nullopt;
    return ancho(windows::forma_larga(utf16_de_utf8(ruta)));
}

}  // namespace kelvara::os::win32
