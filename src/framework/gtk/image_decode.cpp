#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <string>

#include "framework/image.hpp"

namespace kelvara::framework {
namespace {

std::string taken_message(GError* failure, const std::string& fallback) {
    std::string text = failure && failure->message ? failure->message : fallback;
    if (failure) g_error_free(failure);
    return text;
}

// Any pixbuf to straight RGBA with 4 bytes a pixel and no row padding.
Resultado<Image> to_rgba(GdkPixbuf* decoded) {
    GdkPixbuf* pixbuf = gdk_pixbuf_get_has_alpha(decoded) ? GDK_PIXBUF(g_object_ref(decoded))
                                                           : gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0);
    if (!pixbuf || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_n_channels(pixbuf) != 4) {
        if (pixbuf) g_object_unref(pixbuf);
        return error("the decoded image is not 8-bit RGB");
    }
    const auto width = static_cast<std::size_t>(gdk_pixbuf_get_width(pixbuf));
    const auto height = static_cast<std::size_t>(gdk_pixbuf_get_height(pixbuf));
    const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
    Image image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {}};
    image.rgba.resize(width * height * 4);
    for (std::size_t row = 0; row < height; ++row) {
        std::copy_n(pixels + row * stride, width * 4, image.rgba.data() + row * width * 4);
    }
    g_object_unref(pixbuf);
    return image;
}

}  // namespace

Resultado<Image> decode_image(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return error("the image is empty");
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GError* failure = nullptr;
    bool read = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &failure);
    // Closing finishes a truncated image, and is needed to release the loader either way.
    GError* closing = nullptr;
    bool closed = gdk_pixbuf_loader_close(loader, read ? &closing : nullptr);
    if (!read || !closed) {
        g_object_unref(loader);
        std::string message = read ? taken_message(closing, "the image cannot be decoded")
                                   : taken_message(failure, "the image cannot be decoded");
        return error("cannot decode the image: " + message);
    }
    GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader);
    Resultado<Image> image = decoded ? to_rgba(decoded) : Resultado<Image>(error("cannot decode the image"));
    g_object_unref(loader);
    return image;
}

Resultado<Image> load_image(const std::string& path) {
    GError* failure = nullptr;
    GdkPixbuf* decoded = gdk_pixbuf_new_from_file(path.c_str(), &failure);
    if (!decoded) return error("cannot read the image " + path + ": " + taken_message(failure, "unknown error"));
    Resultado<Image> image = to_rgba(decoded);
    g_object_unref(decoded);
    return image;
}

}  // namespace kelvara::framework
