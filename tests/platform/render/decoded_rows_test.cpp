/*
 * Checks that a PNG read row by row gives the same pixels as decoding it whole, and that damaged
 * files fail where they should. Files are made in memory by encode() from patterned pixels, so no
 * test needs one on disk. Image::decode() gives the pixels to expect, and readAll() collects those
 * that decodeRows() yields.
 */
#include "platform/render/decoded_rows.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

namespace {

/// A picture whose rows, columns and channels all differ, with every degree of transparency.
std::vector<uint8_t> straightPixels(int width, int height, int channels) {
    std::vector<uint8_t> pixels(size_t(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Wraps past 255; the second term adds a jump every 97 bytes. Byte 97, for example, is 135
        // + 3 = 138.
        pixels[i] = uint8_t(i * 7 / 5 + i / 97 * 3);
    }
    return pixels;
}

std::string encode(png_uint_32 format, int width, int height, const void* pixels,
                   const void* colourMap = nullptr, int colours = 0) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = format;
    png.colormap_entries = png_uint_32(colours);
    png_alloc_size_t size = 0;
    // Without a buffer this call only works out the size, which the second call needs to write the
    // file.
    EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, colourMap));
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, colourMap));
    return bytes;
}

/// Every row, read in bands of growing height.
std::vector<uint8_t> readAll(PictureRows& rows) {
    const size_t rowBytes = size_t(rows.width()) * Image::CHANNELS;
    std::vector<uint8_t> pixels(rowBytes * rows.height());
    // The step advances first before it works out the next band, so a band never passes the end.
    // 23 rows are read as 1, 2, 4, 8 and 8.
    for (int first = 0, band = 1; first < rows.height();
         first += band, band = std::min(band * 2, rows.height() - first)) {
        EXPECT_TRUE(rows.read(band, pixels.data() + first * rowBytes));
    }
    return pixels;
}

TEST(DecodedRowsTest, GiveThePixelsOfAWholeDecodeInEveryKindOfFile) {
    constexpr int WIDTH = 37;
    constexpr int HEIGHT = 23;
    const std::vector<uint8_t> colourMap = straightPixels(16, 1, 4);
    std::vector<uint8_t> indices(WIDTH * HEIGHT);
    for (size_t i = 0; i < indices.size(); ++i) {
        // 5 and 16 share no factor, so every one of the 16 palette entries is used.
        indices[i] = uint8_t(i * 5 % 16);
    }
    const std::vector<uint16_t> deep(WIDTH * HEIGHT * 4, 40000);
    const struct {
        const char* kind;
        std::string bytes;
        // False where a file is decoded whole before its rows are given, which shows only when the
        // file is cut.
        bool isReadInRows = true;
    } files[] = {
        {"RGBA", encode(PNG_FORMAT_RGBA, WIDTH, HEIGHT, straightPixels(WIDTH, HEIGHT, 4).data())},
        {"RGB", encode(PNG_FORMAT_RGB, WIDTH, HEIGHT, straightPixels(WIDTH, HEIGHT, 3).data())},
        {"grey with alpha",
         encode(PNG_FORMAT_GA, WIDTH, HEIGHT, straightPixels(WIDTH, HEIGHT, 2).data())},
        {"grey", encode(PNG_FORMAT_GRAY, WIDTH, HEIGHT, straightPixels(WIDTH, HEIGHT, 1).data())},
        {"palette with transparency",
         encode(PNG_FORMAT_RGBA_COLORMAP, WIDTH, HEIGHT, indices.data(), colourMap.data(), 16)},
        {"sixteen bits, with a gamma",
         encode(PNG_FORMAT_LINEAR_RGB_ALPHA, WIDTH, HEIGHT, deep.data()), false},
    };
    for (const auto& [kind, bytes, isReadInRows] : files) {
        SCOPED_TRACE(kind);
        const std::optional<Image> whole = Image::decode(bytes);
        ASSERT_TRUE(whole);
        const std::unique_ptr<PictureRows> rows = decodeRows(bytes);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->width(), WIDTH);
        EXPECT_EQ(rows->height(), HEIGHT);
        EXPECT_EQ(readAll(*rows), whole->pixels);
        // There is room for one more row, so the refusal comes from the end of the picture.
        uint8_t past[WIDTH * Image::CHANNELS];
        EXPECT_FALSE(rows->read(1, past)) << "past the last row";

        // Cut where its pixels begin: a whole decode fails at once, rows read as they come fail
        // only where the file breaks.
        const std::string cut = bytes.substr(0, bytes.find("IDAT") + 8);
        // The header survives the cut, so files read in rows still give a reader, while the
        // sixteen-bit one gives null.
        EXPECT_EQ(decodeRows(cut) != nullptr, isReadInRows);
    }
}

TEST(DecodedRowsTest, ADamagedFileGivesNothingOrFailsWhereItBreaks) {
    const std::string bytes = encode(PNG_FORMAT_RGBA, 300, 200, straightPixels(300, 200, 4).data());
    EXPECT_EQ(decodeRows("not a picture"), nullptr);
    EXPECT_EQ(decodeRows(bytes.substr(0, 20)), nullptr) << "cut in its header";

    const std::unique_ptr<PictureRows> rows = decodeRows(bytes.substr(0, bytes.size() / 2));
    ASSERT_NE(rows, nullptr) << "the header is whole";
    std::vector<uint8_t> pixels(size_t(300) * 200 * Image::CHANNELS);
    // Asks for all the rows at once, so the read must run into the missing half.
    EXPECT_FALSE(rows->read(200, pixels.data()));
    EXPECT_FALSE(rows->read(1, pixels.data())) << "and stays broken";
}

} // namespace
