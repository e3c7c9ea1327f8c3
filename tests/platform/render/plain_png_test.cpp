/*
 * Checks that decodePlainPng gives the same pixels as libpng for 8-bit RGBA files, and nothing for
 * other kinds or damaged ones, which Image::decode must then read or refuse. Both tests start from
 * the pixels of straightPixels, which encode writes to a PNG in memory in the way a Written asks.
 * For faults inside the pixel data, withRows swaps that data for rows made by hand and gives the
 * chunk a matching length and CRC, so that a decoder gets as far as the rows.
 */
#include "platform/render/plain_png.h"

#include "platform/render/decoded_rows.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 37;
constexpr int HEIGHT = 23;

/// Rows, columns and channels that all differ, with every degree of transparency and runs of
/// wholly clear and wholly opaque pixels.
std::vector<uint8_t> straightPixels() {
    std::vector<uint8_t> pixels(size_t(WIDTH) * HEIGHT * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Wraps at 256: byte 100 is 140 + 3 = 143, and byte 200 is 280 + 6 = 286, kept as 30.
        pixels[i] = uint8_t(i * 7 / 5 + i / 97 * 3);
    }
    for (size_t pixel = 0; pixel < pixels.size() / 4; ++pixel) {
        // Pixels 0, 1 and 2 get alpha 0, 255 and 0; pixels 11, 12 and 13 get 255, 0 and 255. The
        // colour bytes stay, so a clear pixel still has a colour in the file.
        if (pixel % 11 < 3) {
            pixels[pixel * 4 + 3] = pixel % 2 == 0 ? 0 : 255;
        }
    }
    return pixels;
}

// The defaults describe a file that decodePlainPng accepts, so a test names just the field it
// varies.
struct Written {
    int filter = PNG_ALL_FILTERS;
    int colourType = PNG_COLOR_TYPE_RGBA;
    int interlace = PNG_INTERLACE_NONE;
    /// Small, to cut the pixel data into many chunks.
    size_t dataChunkBytes = 8192;
    bool hasGamma = false;
};

std::string encode(const Written& how) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp self, png_bytep data, size_t size) {
            static_cast<std::string*>(png_get_io_ptr(self))
                ->append(reinterpret_cast<const char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, WIDTH, HEIGHT, 8, how.colourType, how.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, how.filter);
    // libpng fills this buffer before it writes an IDAT chunk, so its size is the most that one
    // chunk holds. Unpacked, the rows take 23 * (1 + 37 * 4) = 3427 bytes.
    png_set_compression_buffer_size(png, how.dataChunkBytes);
    png_color_16 background{.red = 200, .green = 100, .blue = 50};
    // Every file carries a background and a text, so the plain decoder has to pass over both to
    // succeed.
    png_set_bKGD(png, info, &background);
    png_text text{.compression = PNG_TEXT_COMPRESSION_NONE,
                  .key = const_cast<char*>("Comment"),
                  .text = const_cast<char*>("noted only")};
    png_set_text(png, info, &text, 1);
    if (how.hasGamma) {
        png_set_gAMA(png, info, 1.0);
    }
    png_write_info(png, info);
    // Fits RGBA and RGB alone; a grey or palette type would need another count here.
    const int channels = how.colourType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
    const std::vector<uint8_t> rgba = straightPixels();
    std::vector<uint8_t> pixels;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        pixels.insert(pixels.end(), &rgba[i], &rgba[i] + channels);
    }
    std::vector<png_bytep> rows;
    for (int y = 0; y < HEIGHT; ++y) {
        // Points into `pixels`, which must not grow from here on.
        rows.push_back(&pixels[size_t(y) * WIDTH * channels]);
    }
    // Also makes the passes of an interlaced file, from the same whole rows.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

/// What libpng gives, a row at a time.
std::vector<uint8_t> decodedByLibpng(const std::string& bytes) {
    const std::unique_ptr<PictureRows> rows = decodeRows(bytes);
    std::vector<uint8_t> pixels(size_t(WIDTH) * HEIGHT * Image::CHANNELS);
    EXPECT_TRUE(rows && rows->read(HEIGHT, pixels.data()));
    return pixels;
}

std::string bigEndian(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

/// A file of one chunk of pixel data, sound but for what `rows` hold: each row's filter byte and
/// its straight pixels.
std::string withRows(const std::string& rows) {
    // One chunk, so that the first "IDAT" up to "IEND" is all there is to replace.
    const std::string file = encode({.dataChunkBytes = 1 << 20});
    uLongf size = compressBound(uLong(rows.size()));
    std::string deflated(size, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(deflated.data()), &size,
                       reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size())),
              Z_OK);
    deflated.resize(size);
    // The CRC covers the chunk's type and data, but not its length.
    const std::string chunk = "IDAT" + deflated;
    const auto crc =
        uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size())));
    // A chunk starts with its length, four bytes before its type.
    const size_t data = file.find("IDAT") - 4;
    const size_t end = file.rfind("IEND") - 4;
    return file.substr(0, data) + bigEndian(uint32_t(deflated.size())) + chunk + bigEndian(crc) +
           file.substr(end);
}

std::string unfilteredRows(uint8_t firstFilter) {
    const std::vector<uint8_t> pixels = straightPixels();
    std::string rows;
    for (int y = 0; y < HEIGHT; ++y) {
        // PNG defines filters 0 to 4, so a `firstFilter` of 5 spoils the first row and no other.
        rows += char(y == 0 ? firstFilter : 0);
        rows.append(reinterpret_cast<const char*>(&pixels[size_t(y) * WIDTH * 4]), WIDTH * 4);
    }
    return rows;
}

TEST(PlainPngTest, GivesWhatLibpngGivesWhateverTheFilterAndChunks) {
    const struct {
        const char* kind;
        Written how;
    } files[] = {
        {"no filter", {.filter = PNG_FILTER_NONE}},
        {"left", {.filter = PNG_FILTER_SUB}},
        {"above", {.filter = PNG_FILTER_UP}},
        {"average", {.filter = PNG_FILTER_AVG}},
        {"Paeth", {.filter = PNG_FILTER_PAETH}},
        {"each row its best, in one chunk", {.dataChunkBytes = 1 << 20}},
        {"each row its best, in many chunks", {.dataChunkBytes = 64}},
    };
    for (const auto& [kind, how] : files) {
        SCOPED_TRACE(kind);
        const std::string bytes = encode(how);
        const std::optional<Image> plain = decodePlainPng(bytes);
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->width, WIDTH);
        EXPECT_EQ(plain->height, HEIGHT);
        EXPECT_EQ(plain->pixels, decodedByLibpng(bytes));
        EXPECT_EQ(Image::decode(bytes)->pixels, plain->pixels);
    }
}

TEST(PlainPngTest, LeavesOtherKindsAndDamagedFilesToLibpng) {
    const std::string plain = encode({});
    const size_t data = plain.find("IDAT");
    std::string flipped = plain;
    // Past the type (4 bytes) and the zlib header (2), within the packed data. The CRC is left as
    // it was and no longer matches.
    flipped[data + 10] = char(flipped[data + 10] ^ 0x10);
    const std::string rows = unfilteredRows(0);
    // Sound rows must pass through withRows first, or the refusals below could come from the
    // splicing.
    ASSERT_EQ(decodePlainPng(withRows(rows))->pixels, decodedByLibpng(withRows(rows)));

    const struct {
        const char* kind;
        std::string bytes;
        // Whether Image::decode still gives a picture. "Cut short" loses the 12 bytes of IEND, the
        // CRC before it and the last 4 bytes of pixel data, while "no end" keeps all the pixel
        // data.
        bool isDecodedByLibpng;
    } files[] = {
        {"RGB", encode({.colourType = PNG_COLOR_TYPE_RGB}), true},
        {"interlaced", encode({.interlace = PNG_INTERLACE_ADAM7}), true},
        {"with a gamma of its own", encode({.hasGamma = true}), true},
        {"a pixel changed", flipped, false},
        {"cut short", plain.substr(0, plain.size() - 20), false},
        {"no end", plain.substr(0, plain.rfind("IEND") - 4), true},
        {"a filter that does not exist", withRows(unfilteredRows(5)), false},
        {"a row too few", withRows(rows.substr(0, rows.size() - WIDTH * 4 - 1)), false},
        {"a row too many", withRows(rows + rows.substr(0, WIDTH * 4 + 1)), true},
        {"not a picture", "not a picture", false},
    };
    for (const auto& [kind, bytes, isDecodedByLibpng] : files) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(decodePlainPng(bytes));
        EXPECT_EQ(Image::decode(bytes).has_value(), isDecodedByLibpng);
    }
}

} // namespace
