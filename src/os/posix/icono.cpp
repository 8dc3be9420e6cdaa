/*
 * Decodes the PNG linked into the program at the requested size and copies its pixels into maps.
 * The colour map is made at once; the mask is made from the same decoded image each time its
 * function is called.
 */
#include "os/icono.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

// The PNG linked into the program (see the embedding rule in CMake).
extern "C" const unsigned char kelvara_icono_png[];
extern "C" const unsigned char kelvara_icono_png_fin[];

namespace kelvara::os {
namespace {

struct Liberar {
    void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, Liberar>;

// Reads the pixbuf out as a system bitmap would come: blue-green-red-alpha, or its mask.
MapaIcono como_mapa(GdkPixbuf* pixbuf, bool mascara) {
    const int ancho = gdk_pixbuf_get_width(pixbuf);
    const int alto = gdk_pixbuf_get_height(pixbuf);
    const int canales = gdk_pixbuf_get_n_channels(pixbuf);
    const int paso = gdk_pixbuf_get_rowstride(pixbuf);
    const guint8* datos = gdk_pixbuf_read_pixels(pixbuf);
    MapaIcono mapa{static_cast<std::uint32_t>(ancho), static_cast<std::uint32_t>(alto), {}, 0};
    mapa.pixeles.reserve(std::size_t(ancho) * alto * 4);
    for (int y = 0; y < alto; ++y) {
        // Rows may end in padding, so each is found by the stride: at 3 pixels of 3 channels a row
        // has 9 bytes, yet the next may start at 12.
        const guint8* fila = datos + std::size_t(y) * paso;
        for (int x = 0; x < ancho; ++x) {
            const guint8* p = fila + std::size_t(x) * canales;
            const guint8 alfa = canales == 4 ? p[3] : 255;
            if (mascara) {
                // Only full transparency is masked: alpha 0 gives 255, alpha 1 already gives 0.
                const guint8 m = alfa == 0 ? 255 : 0;
                mapa.pixeles.insert(mapa.pixeles.end(), {m, m, m, 0});
            } else {
                mapa.pixeles.insert(mapa.pixeles.end(), {p[2], p[1], p[0], alfa});
            }
        }
        ++mapa.lineas_leidas;
    }
    return mapa;
}

}  // namespace

// X11 names no icon metric; GTK's dialog icon size is what desktops show for windows.
MetricasIcono metricas_icono() { return {48, 48}; }

std::optional<IconoPrograma> cargar_icono_programa(std::uint32_t ancho, std::uint32_t alto) {
    const auto tamano = static_cast<gsize>(kelvara_icono_png_fin - kelvara_icono_png);
    // No release function is passed, as the stream only borrows the program's static bytes.
    GInputStream* flujo = g_memory_input_stream_new_from_data(kelvara_icono_png, tamano, nullptr);
    // FALSE drops the aspect ratio, so the image is stretched to exactly the size asked for.
    GdkPixbuf* leido = gdk_pixbuf_new_from_stream_at_scale(flujo, int(ancho), int(alto), FALSE, nullptr, nullptr);
    g_object_unref(flujo);
    if (!leido) return std::nullopt;
    auto pixbuf = std::shared_ptr<GdkPixbuf>(leido, Liberar{});
    IconoPrograma icono;
    icono.color = como_mapa(pixbuf.get(), false);
    // The captured copy shares ownership, keeping the image alive after this function returns.
    icono.mascara = [pixbuf]() -> std::optional<MapaIcono> { return como_mapa(pixbuf.get(), true); };
    return icono;
}

}  // namespace kelvara::os
