/*
 * Forwards the portable path interface to the Windows rules in core, so both give the same
 * answers.
 */
#include "os/rutas.hpp"

#include "core/rutas_windows.hpp"

namespace kelvara::os {

std::string unir_ruta(std::string_view carpeta, std::string_view nombre) {
    return windows::unir_ruta(carpeta, nombre);
}

Resultado<PartesDestino> partes_de_destino(std::string_view destino) { return windows::partes_de_destino(destino); }

}  // namespace kelvara::os
