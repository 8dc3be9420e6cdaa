/*
 * Decides the start mode through a chain of system queries in which a missing answer ends in
 * normal mode.
 */
#include "core/modo.hpp"

namespace kelvara {

ModoArranque elegir_modo(const ConsultasDeModo& sistema) {
    std::optional<std::string> ejecutable = sistema.ruta_ejecutable();
    if (!ejecutable) return {};
    std::optional<std::string> carpeta = sistema.carpeta_padre(*ejecutable);
    if (!carpeta) return {};
    std::string datos = sistema.unir(*carpeta, nombre_carpeta_portatil);
    if (sistema.es_carpeta(datos)) return {true, datos};
    // The media test runs first, so no folder is created beside an executable on a fixed disk.
    if (sistema.en_medio_extraible(*carpeta) && sistema.crear_carpetas(datos)) return {true, datos};
    return {};
}

}  // namespace kelvara
