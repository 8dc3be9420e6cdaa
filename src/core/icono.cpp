#include "core/icono.hpp"

#include <algorithm>
#include <utility>

namespace kelvara {

std::uint32_t lado_icono(int metrica) { return metrica <= 0 ? 32u : static_cast<std::uint32_t>(metrica); }

namespace {

bool lectura_completa(const MapaIcono& mapa) {
    return mapa.lineas_leidas == mapa.alto &&
           mapa.pixeles.size() == std::size_t{mapa.ancho} * mapa.alto * 4;
}

}  // namespace

std::optional<PixelesIcono> convertir_icono(
    const std::optional<MapaIcono>& color, const std::function<std::optional<MapaIcono>()>& leer_mascara) {
    if (!color || !lectura_completa(*color)) return std::nullopt;
    std::vector<std::uint8_t> pixeles = color->pixeles;
    const std::size_t cuenta = pixeles.size() / 4;

    bool sin_alfa = true;
    for (std::size_t i = 0; i < cuenta && sin_alfa; ++i) sin_alfa = pixeles[i * 4 + 3] == 0;
    if (sin_alfa) {
        std::optional<MapaIcono> mascara = leer_mascara();
        if (!mascara || !lectura_completa(*mascara)) return std::nullopt;
        const std::size_t comunes = std::min(cuenta, mascara->pixeles.size() / 4);
        for (std::size_t i = 0; i < comunes; ++i) {
            pixeles[i * 4 + 3] = mascara->pixeles[i * 4] == 0 ? 255 : 0;
        }
    }
    for (std::size_t i = 0; i < cuenta; ++i) std::swap(pixeles[i * 4], pixeles[i * 4 + 2]);
    return PixelesIcono{color->ancho, color->alto, std::move(pixeles)};
}

}  // namespace kelvara
