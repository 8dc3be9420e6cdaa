#pragma once
// Turning the system's icon bitmaps into the window icon's pixels.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>


namespace kelvara {

// A bitmap as the system reads it out: 4 bytes a pixel, blue-green-red-alpha, rows top to
// bottom, with the number of lines the read reported.
struct MapaIcono {
    std::uint32_t ancho = 0;
    std::uint32_t alto = 0;
    std::vector<std::uint8_t> pixeles;
    std::uint32_t lineas_leidas = 0;
};

// The window icon's pixels: red, green, blue, alpha; rows top to bottom.
struct PixelesIcono {
    std::uint32_t ancho = 0;
    std::uint32_t alto = 0;
    std::vector<std::uint8_t> rgba;
};

// The side of the icon the system asks for; a metric of 0 or less stands for 32.
std::uint32_t lado_icono(int metrica);

// The window icon from the colour bitmap (nothing for a monochrome icon), red-green-blue-alpha.
// When every alpha byte is 0, alpha comes from the mask, read only then: 255 where the mask's
// first byte is 0, else 0. Any failed read means no icon.
std::optional<PixelesIcono> convertir_icono(
    const std::optional<MapaIcono>& color, const std::function<std::optional<MapaIcono>()>& leer_mascara);

}  // namespace kelvara
