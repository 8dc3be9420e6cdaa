#pragma once
// The program's own icon, as the system reads it out of the executable.
#include <cstdint>
#include <optional>

#include "core/icono.hpp"

namespace kelvara::os {

// The side in pixels the system asks for a window icon; 0 or less when it names none.
int metrica_icono();

// The program's icon at exactly lado × lado pixels, or nothing when it cannot be loaded.
// `color` is the colour bitmap; `mascara` reads the mask bitmap when called.
struct IconoPrograma {
    std::optional<MapaIcono> color;
    std::function<std::optional<MapaIcono>()> mascara;
};
std::optional<IconoPrograma> cargar_icono_programa(std::uint32_t lado);

}  // namespace kelvara::os
