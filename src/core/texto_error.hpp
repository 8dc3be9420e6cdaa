#pragma once
// The display form of an operating-system error, whatever system described it.
#include <string>
#include <string_view>

namespace kelvara {

// The description with its trailing spaces, tabs and line ends removed, then " (os error N)".
std::string texto_con_codigo(std::string_view descripcion, long long codigo);

// What stands for the description when the system has none for `codigo` and its look-up
// failed with `fallo`.
std::string descripcion_faltante(long long codigo, long long fallo);

}  // namespace kelvara
