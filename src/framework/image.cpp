#include "framework/image.hpp"

#include <algorithm>
#include <limits>

namespace kelvara::framework {

Resultado<Image> image_from_rgba(std::uint64_t width, std::uint64_t height, std::span<const std::uint8_t> rgba) {
    // Decoders and window systems take sizes as signed 32-bit numbers.
    constexpr std::uint64_t largest_side = std::numeric_limits<std::int32_t>::max();
    if (width == 0 || height == 0) return error("an image needs a width and a height of at least 1");
    if (width > largest_side || height > largest_side || width > largest_side / 4 / height) {
        return error("an image of " + std::to_string(width) + " × " + std::to_string(height) + " pixels is too large");
    }
    const std::uint64_t expected = width * height * 4;
    if (rgba.size() != expected) {
        return error("an RGBA image of " + std::to_string(width) + " × " + std::to_string(height) + " pixels needs " +
                     std::to_string(expected) + " bytes, got " + std::to_string(rgba.size()));
    }
    return Image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                 std::vector<std::uint8_t>(rgba.begin(), rgba.end())};
}

}  // namespace kelvara::framework
