#include "os/error_sistema.hpp"

#include <windows.h>

#include "core/texto_error.hpp"
#include "os/win32/texto.hpp"

namespace kelvara::os {

std::string texto_error_sistema(int codigo) {
    wchar_t memoria[2048];
    const DWORD largo = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                         static_cast<DWORD>(codigo), 0, memoria, sizeof memoria / sizeof *memoria,
                                         nullptr);
    if (largo == 0) return texto_con_codigo(descripcion_faltante(codigo, ::GetLastError()), codigo);
    return texto_con_codigo(win32::a_utf8(std::wstring_view(memoria, largo)), codigo);
}

}  // namespace kelvara::os
