/*
 * Formats system errors as text, with the number kept beside the description.
 */
#include "core/texto_error.hpp"

namespace kelvara {

std::string texto_con_codigo(std::string_view descripcion, long long codigo) {
    // Trimming keeps the number on the same line: "Access is denied.\r\n" with 5 gives "Access is
    // denied. (os error 5)".
    while (!descripcion.empty() && (descripcion.back() == ' ' || descripcion.back() == '\t' ||
                                    descripcion.back() == '\n' || descripcion.back() == '\r')) {
        descripcion.remove_suffix(1);
    }
    return std::string(descripcion) + " (os error " + std::to_string(codigo) + ")";
}

std::string descripcion_faltante(long long codigo, long long fallo) {
    return "OS Error " + std::to_string(codigo) + " (FormatMessageW() returned error " + std::to_string(fallo) + ")";
}

}  // namespace kelvara
