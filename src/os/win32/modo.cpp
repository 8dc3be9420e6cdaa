/*
 * Answers questions about the executable's path, folders and removable drives through Win32 calls
 * and the Windows path rules. A path or drive probe given to the constructor takes precedence, and
 * the system is asked only when it is absent.
 */
#include "os/modo.hpp"

#include <windows.h>

#include "core/rutas_windows.hpp"
#include "os/archivos.hpp"
#include "os/win32/carpetas.hpp"
#include "os/win32/texto.hpp"
#include "os/win32/unidad.hpp"

namespace kelvara::os {

ConsultasDelSistema::ConsultasDelSistema(std::optional<std::string> ejecutable, PruebaExtraible extraible)
    : ejecutable_(std::move(ejecutable)), extraible_(std::move(extraible)) {}

std::optional<std::string> ConsultasDelSistema::ruta_ejecutable() const {
    if (ejecutable_) return ejecutable_;
    std::wstring ruta(MAX_PATH, L'\0');
    // A truncated path fills the whole buffer, so only a result below the size is complete.
    // Otherwise the buffer doubles: 260, 520, 1040 and so on.
    while (ruta.size() <= 32768) {
        const DWORD largo = ::GetModuleFileNameW(nullptr, ruta.data(), DWORD(ruta.size()));
        if (largo == 0) return std::nullopt;
        if (largo < ruta.size()) {
            ruta.resize(largo);
            // Strict, so an unpaired surrogate gives nothing instead of a path with U+FFFD that
            // names something else.
            return win32::a_utf8_estricto(ruta);
        }
        ruta.resize(ruta.size() * 2);
    }
    return std::nullopt;
}

std::optional<std::string> ConsultasDelSistema::carpeta_padre(const std::string& ruta) const {
    return windows::carpeta_padre(ruta);
}

std::string ConsultasDelSistema::unir(const std::string& carpeta, std::string_view nombre) const {
    return windows::unir_ruta(carpeta, nombre);
}

bool ConsultasDelSistema::es_carpeta(const std::string& ruta) const { return os::es_carpeta(ruta); }

bool ConsultasDelSistema::en_medio_extraible(const std::string& carpeta) const {
    return extraible_ ? extraible_(carpeta) : win32::en_unidad_extraible(carpeta, win32::tipo_de_unidad);
}

bool ConsultasDelSistema::crear_carpetas(const std::string& ruta) const {
    // The second test makes success mean that a folder is really there afterwards.
    return win32::crear_carpetas(ruta) == 0 && es_carpeta(ruta);
}

namespace win32 {

unsigned tipo_de_unidad(const std::string& raiz) { return ::GetDriveTypeW(a_utf16(raiz).c_str()); }

bool en_unidad_extraible(const std::string& carpeta, const std::function<unsigned(const std::string& raiz)>& tipo) {
    const std::optional<std::string> raiz = windows::raiz_de_unidad(carpeta);
    // Without a root, `tipo` is not called.
    return raiz && tipo(*raiz) == unidad_extraible;
}

}  // namespace win32
}  // namespace kelvara::os
