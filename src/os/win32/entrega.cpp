#include "os/entrega.hpp"

#include <windows.h>

#include "core/rutas_windows.hpp"
#include "os/error_sistema.hpp"
#include "os/win32/carpetas.hpp"
#include "os/win32/entradas.hpp"
#include "os/win32/texto.hpp"

namespace kelvara::os {

std::optional<std::string> variable_entorno(const char* nombre) {
    const std::wstring clave = win32::a_utf16(nombre);
    std::wstring valor(256, L'\0');
    while (true) {
        ::SetLastError(0);
        const DWORD largo = ::GetEnvironmentVariableW(clave.c_str(), valor.data(), DWORD(valor.size()));
        if (largo == 0) {
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (largo < valor.size()) {
            valor.resize(largo);
            break;
        }
        valor.resize(largo);
    }
    // A value that is not Unicode text counts as unset: the user name then comes from the next source.
    return win32::a_utf8_estricto(valor);
}

std::string carpeta_temporal() {
    std::wstring ruta(MAX_PATH + 1, L'\0');
    const DWORD largo = ::GetTempPathW(DWORD(ruta.size()), ruta.data());
    if (largo == 0 || largo > ruta.size()) return "C:\\Windows\\Temp\\";
    ruta.resize(largo);
    return win32::a_utf8(ruta);
}

// The user's temporary folder lies in the user's own profile, closed to others by the
// profile's permissions; what stands under the name must be a folder and not a link to one.
Resultado<void> crear_carpeta_privada(const std::string& ruta) {
    if (const std::uint32_t numero = win32::crear_carpetas(ruta)) return error(texto_error_sistema(int(numero)));
    const std::optional<std::wstring> sistema = win32::ruta_sistema(ruta);
    const DWORD atributos = sistema ? ::GetFileAttributesW(sistema->c_str()) : INVALID_FILE_ATTRIBUTES;
    if (atributos == INVALID_FILE_ATTRIBUTES) return error(texto_error_sistema(int(::GetLastError())));
    if (!(atributos & FILE_ATTRIBUTE_DIRECTORY) || (atributos & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return error(texto_error_sistema(ERROR_ALREADY_EXISTS));
    }
    return {};
}

void borrar_entradas_vencidas(const std::string& carpeta,
                              const std::function<bool(std::chrono::system_clock::time_point)>& vencida) {
    const std::optional<std::wstring> sistema = win32::ruta_sistema(carpeta);
    if (!sistema) return;
    // From the system's count of 100 ns steps since 1601 to the clock's time since 1970.
    constexpr std::uint64_t de_1601_a_1970 = 116'444'736'000'000'000ull;
    win32::recorrer_carpeta(*sistema, [&](const win32::Entrada& entrada) {
        const auto pasos = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(
            std::int64_t(entrada.ultima_escritura) - std::int64_t(de_1601_a_1970));
        const auto escrito = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(pasos));
        if (!vencida(escrito)) return;
        if (const auto ruta = win32::ruta_sistema(windows::unir_ruta(carpeta, win32::a_utf8(entrada.nombre)))) {
            win32::borrar_como_archivo(*ruta);  // folders are refused, so only files and links go
        }
    });
}

}  // namespace kelvara::os
