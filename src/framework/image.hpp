#pragma once
// Images that pages create, held in the resource table: RGBA pixels, rows top to bottom.
#include <cstdint>
#include <span>
#include <string>

#include "base/resultado.hpp"
#include "framework/context.hpp"
#include "framework/resources.hpp"

namespace kelvara::framework {

class ImageResource final : public Resource {
public:
    explicit ImageResource(Image image) : image_(std::move(image)) {}
    std::string_view kind_name() const override { return "image"; }
    const Image& image() const { return image_; }

private:
    Image image_;
};

// Width and height of at least 1, and exactly width × height × 4 bytes.
Resultado<Image> image_from_rgba(std::uint64_t width, std::uint64_t height, std::span<const std::uint8_t> rgba);

// PNG, JPEG, ICO and whatever else the system's image decoder reads; a corrupt or
// unknown image fails with the decoder's own message. Safe from any thread.
Resultado<Image> decode_image(std::span<const std::uint8_t> bytes);

// The image in the file at `path`, decoded the same way.
Resultado<Image> load_image(const std::string& path);

}  // namespace kelvara::framework
