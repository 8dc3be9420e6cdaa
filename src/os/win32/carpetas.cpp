#include "os/win32/carpetas.hpp"

#include <windows.h>

#include "core/rutas_windows.hpp"
#include "os/win32/texto.hpp"

namespace kelvara::os::win32 {

std::uint32_t crear_carpetas(const std::string& ruta) {
    const std::size_t prefijo = windows::prefijo_de_unidad(ruta).value_or(std::string_view()).size();
    auto separador = [](char c) { return c == '\\' || c == '/'; };
    std::size_t fin = prefijo;
    while (fin < ruta.size() && separador(ruta[fin])) ++fin;  // the root is never made
    while (fin < ruta.size()) {
        while (fin < ruta.size() && !separador(ruta[fin])) ++fin;
        const std::optional<std::wstring> parte = ruta_sistema(ruta.substr(0, fin));
        if (!parte) return ERROR_INVALID_NAME;
        if (!::CreateDirectoryW(parte->c_str(), nullptr)) {
            const DWORD numero = ::GetLastError();
            if (numero != ERROR_ALREADY_EXISTS) return numero;
        }
        while (fin < ruta.size() && separador(ruta[fin])) ++fin;
    }
    return 0;
}

}  // namespace kelvara::os::win32
