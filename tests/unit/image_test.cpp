/*
 * Checks the three ways to get an RGBA image: from raw pixels, from encoded bytes and from a file.
 * Each returns either the image or a message, and load_image must give the same pixels as
 * decode_image does for the same bytes. The encoded samples come from the fixtures, and damaged
 * copies of one of them test the error path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/image.hpp"
#include "unit/image_fixtures.hpp"

namespace kelvara::framework {
namespace {

// The refused counts lie one byte below and above the right 24, and at 6, which is width times
// height without the four channels. In the wrapping row 2^32 × 2^30 × 4 is 2^64, which is 0 in 64
// bits and would equal the empty body. The last row needs 19,600,000,000 bytes, which does fit,
// but is refused for its size before the count is compared.
TEST(ImageFromRgba, TheByteCountMustBeWidthTimesHeightTimesFour) {
    struct Case {
        std::uint64_t width, height;
        std::size_t bytes;
        const char* message;  // null: accepted
    } cases[] = {
        {2, 3, 24, nullptr},
        {1, 1, 4, nullptr},
        {2, 3, 23, "an RGBA image of 2 × 3 pixels needs 24 bytes, got 23"},
        {2, 3, 25, "an RGBA image of 2 × 3 pixels needs 24 bytes, got 25"},
        {2, 3, 6, "an RGBA image of 2 × 3 pixels needs 24 bytes, got 6"},
        {0, 3, 0, "an image needs a width and a height of at least 1"},
        {3, 0, 0, "an image needs a width and a height of at least 1"},
        // width × height × 4 would wrap around 64 bits and "match" an empty body.
        {std::uint64_t{1} << 32, std::uint64_t{1} << 30, 0, "an image of 4294967296 × 1073741824 pixels is too large"},
        {70000, 70000, 0, "an image of 70000 × 70000 pixels is too large"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.bytes, 7);
        Resultado<Image> image = image_from_rgba(c.width, c.height, bytes);
        if (!c.message) {
            ASSERT_TRUE(image) << image.mensaje();
            EXPECT_EQ(image->width, c.width);
            EXPECT_EQ(image->height, c.height);
            EXPECT_EQ(image->rgba, bytes);
        } else {
            ASSERT_FALSE(image) << c.width << "×" << c.height;
            EXPECT_EQ(image.mensaje(), c.message);
        }
    }
}

TEST(DecodeImage, APngGivesBackItsExactPixelsWithAlpha) {
    Resultado<Image> image = decode_image(fixtures::png_3x2);
    ASSERT_TRUE(image) << image.mensaje();
    EXPECT_EQ(image->width, 3U);
    EXPECT_EQ(image->height, 2U);
    // Colours are not multiplied by alpha: the third pixel keeps its blue 255 at alpha 0, and the
    // last keeps 10, 20, 30 at alpha 40.
    const std::vector<std::uint8_t> expected{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                             255, 255, 255, 255, 0, 0, 0, 255, 10, 20, 30, 40};
    EXPECT_EQ(image->rgba, expected);
}

TEST(DecodeImage, JpegAndIcoDecodeToTheirSizeAsRgba) {
    struct Case {
        const char* format;
        std::span<const std::uint8_t> bytes;
        std::uint32_t width, height;
        std::uint8_t r, g, b;
    } cases[] = {
        {"jpeg", fixtures::jpeg_16x8, 16, 8, 0x33, 0x66, 0x99},
        {"ico", fixtures::ico_16x16, 16, 16, 0xff, 0x80, 0x00},
    };
    for (const Case& c : cases) {
        Resultado<Image> image = decode_image(c.bytes);
        ASSERT_TRUE(image) << c.format << ": " << image.mensaje();
        EXPECT_EQ(image->width, c.width) << c.format;
        EXPECT_EQ(image->height, c.height) << c.format;
        // Must hold before the first pixel is read by index below.
        ASSERT_EQ(image->rgba.size(), std::size_t{c.width} * c.height * 4) << c.format;
        // JPEG is lossy: near the colour, fully opaque.
        EXPECT_NEAR(image->rgba[0], c.r, 3) << c.format;
        EXPECT_NEAR(image->rgba[1], c.g, 3) << c.format;
        EXPECT_NEAR(image->rgba[2], c.b, 3) << c.format;
        EXPECT_EQ(image->rgba[3], 255) << c.format;
    }
}

TEST(DecodeImage, CorruptOrUnknownBytesGiveTheDecodersError) {
    // Forty bytes hold the 8-byte PNG signature and the 25-byte header chunk, then break off
    // inside the next chunk.
    std::vector<std::uint8_t> truncated(std::begin(fixtures::png_3x2), std::begin(fixtures::png_3x2) + 40);
    std::vector<std::uint8_t> damaged(std::begin(fixtures::png_3x2), std::end(fixtures::png_3x2));
    // Flips every bit of one byte and leaves the length as it was, so only the content is wrong.
    damaged[62] ^= 0xff;  // inside the compressed pixels
    const std::vector<std::uint8_t> text{'n', 'o', ' ', 'e', 's', ' ', 'u', 'n', 'a', ' ', 'i', 'm', 'a', 'g', 'e', 'n'};
    for (const auto& bytes : {truncated, damaged, text}) {
        Resultado<Image> image = decode_image(bytes);
        ASSERT_FALSE(image);
        const std::string prefix = "cannot decode the image: ";
        // Searching backwards from position 0 can match only there, so this tests that the message
        // starts with the prefix.
        EXPECT_EQ(image.mensaje().rfind(prefix, 0), 0U) << image.mensaje();
        EXPECT_GT(image.mensaje().size(), prefix.size()) << "the decoder says why";
    }
    // Empty input has a message of its own, without the decoder prefix.
    EXPECT_EQ(decode_image({}).mensaje(), "the image is empty");
}

TEST(LoadImage, ReadsAFileAndNamesItWhenItCannot) {
    const auto folder = std::filesystem::temp_directory_path() / ("kelvara-image-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto png = folder / "icono.png";
    // Binary mode keeps the bytes unchanged, and sizeof gives the full length because the fixture
    // is an array. The temporary stream closes here, so the file is complete before it is loaded.
    std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(fixtures::png_3x2), sizeof fixtures::png_3x2);

    Resultado<Image> image = load_image(png.string());
    ASSERT_TRUE(image) << image.mensaje();
    EXPECT_EQ(image->rgba, decode_image(fixtures::png_3x2)->rgba);

    Resultado<Image> missing = load_image((folder / "no-existe.png").string());
    ASSERT_FALSE(missing);
    // The full path comes before the reason, so the message shows which file failed.
    EXPECT_EQ(missing.mensaje().rfind("cannot read the image " + (folder / "no-existe.png").string() + ": ", 0), 0U)
        << missing.mensaje();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kelvara::framework
