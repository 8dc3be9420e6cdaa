#pragma once
// The program's own icon, as the system reads it out of the executable.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/icono.hpp"

namespace kelvara::os {

// The width and height in pixels the system asks for a window icon; each 0 or less when the
// system names none.
struct MetricasIcono {
    int ancho;
    int alto;
};
MetricasIcono metricas_icono();

// The program's icon at exactly ancho × alto pixels, or nothing when it cannot be loaded.
// `color` is the colour bitmap; `mascara` reads the mask bitmap when called.
struct IconoPrograma {
    std::optional<MapaIcono> color;
    std::function<std::optional<MapaIcono>()> mascara;
};
std::optional<IconoPrograma> cargar_icono_programa(std::uint32_t ancho, std::uint32_t alto);

}  // namespace kelvara::os
