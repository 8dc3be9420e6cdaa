/*
 * Checks how a system icon bitmap becomes RGBA pixels. convertir_icono swaps blue and red and
 * keeps the bitmap's own alpha if any pixel has some; otherwise it derives alpha from the mask.
 * The mask comes as a function, so it is read only when needed, and a failed or short read gives
 * no icon.
 */
#include "core/icono.hpp"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

// A 2×1 bitmap, blue-green-red-alpha per pixel.
MapaIcono mapa(std::vector<std::uint8_t> pixeles, std::uint32_t ancho = 2, std::uint32_t alto = 1) {
    // The last field is the number of lines read; setting it to the height stands for a complete
    // read.
    return MapaIcono{ancho, alto, std::move(pixeles), alto};
}

// Stands in for the mask where the colour bitmap should be enough, and fails the test if it is
// called.
std::function<std::optional<MapaIcono>()> sin_mascara() {
    return [] {
        ADD_FAILURE() << "the mask must not be read";
        return std::optional<MapaIcono>{};
    };
}

TEST(IconoTest, LadoPedidoPorElSistema) {
    // Zero and negative sizes fall back to 32.
    EXPECT_EQ(lado_icono(0), 32u);
    EXPECT_EQ(lado_icono(-5), 32u);
    EXPECT_EQ(lado_icono(48), 48u);
}

TEST(IconoTest, ConAlfaPropioSoloIntercambiaAzulYRojo) {
    // One pixel with alpha 200 is enough to trust the bitmap's alpha, so the first pixel stays at
    // 0.
    auto imagen = convertir_icono(mapa({1, 2, 3, 0, 10, 20, 30, 200}), sin_mascara());
    ASSERT_TRUE(imagen);
    EXPECT_EQ(imagen->ancho, 2u);
    EXPECT_EQ(imagen->alto, 1u);
    EXPECT_EQ(imagen->rgba, (std::vector<std::uint8_t>{3, 2, 1, 0, 30, 20, 10, 200}));
}

TEST(IconoTest, SinAlfaLoTomaDeLaMascara) {
    int lecturas = 0;
    auto imagen = convertir_icono(mapa({1, 2, 3, 0, 10, 20, 30, 0}), [&] {
        ++lecturas;
        // First pixel shows (mask clear), second is masked out.
        return std::optional<MapaIcono>(mapa({0, 0, 0, 0, 255, 255, 255, 0}));
    });
    ASSERT_TRUE(imagen);
    EXPECT_EQ(lecturas, 1);
    EXPECT_EQ(imagen->rgba, (std::vector<std::uint8_t>{3, 2, 1, 255, 30, 20, 10, 0}));
}

TEST(IconoTest, MascaraMasCortaSoloCubreSusPixeles) {
    // The mask covers one pixel, which becomes opaque; the second has no mask data and stays
    // transparent.
    auto imagen = convertir_icono(mapa({1, 2, 3, 0, 10, 20, 30, 0}),
                                  [] { return std::optional<MapaIcono>(mapa({0, 0, 0, 0}, 1, 1)); });
    ASSERT_TRUE(imagen);
    EXPECT_EQ(imagen->rgba, (std::vector<std::uint8_t>{3, 2, 1, 255, 30, 20, 10, 0}));
}

TEST(IconoTest, CualquierLecturaFallidaNoDaIcono) {
    MapaIcono incompleto = mapa({1, 2, 3, 4, 5, 6, 7, 8}, 2, 2);  // two lines asked, pixels for one
    // Marks a short read: the height says two lines, but only one arrived.
    incompleto.lineas_leidas = 1;
    struct Caso {
        const char* nombre;
        std::optional<MapaIcono> color;
        std::optional<MapaIcono> mascara;
    };
    const Caso casos[] = {
        {"monochrome icon: no colour bitmap", std::nullopt, std::nullopt},
        {"colour read short of lines", incompleto, std::nullopt},
        {"no alpha and the mask cannot be read", mapa({1, 2, 3, 0, 4, 5, 6, 0}), std::nullopt},
        {"no alpha and the mask read short", mapa({1, 2, 3, 0, 4, 5, 6, 0}), incompleto},
    };
    for (const Caso& caso : casos) {
        EXPECT_FALSE(convertir_icono(caso.color, [&] { return caso.mascara; })) << caso.nombre;
    }
}

}  // namespace
}  // namespace kelvara
