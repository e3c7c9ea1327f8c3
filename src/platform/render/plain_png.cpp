#include "platform/render/plain_png.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
constexpr uint8_t RGBA_COLOURS = 6;

uint32_t bigEndian(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
           uint32_t(bytes[3]);
}

struct Chunk {
    std::string_view type;
    std::string_view data;
};

/// The chunks that say nothing of the pixels, so that libpng decodes them as if they were not
/// there: the background that the baker notes, the pixels' size, the time and text.
bool isOnlyNoted(std::string_view type) {
    for (const std::string_view noted : {"bKGD", "pHYs", "tIME", "tEXt", "zTXt", "iTXt"}) {
        if (type == noted) {
            return true;
        }
    }
    return false;
}

/// Reads the file's chunks in order; false where one is cut short, or a chunk that bears on the
/// pixels has a checksum that does not match.
class Chunks {
public:
    explicit Chunks(std::string_view bytes) : bytes_(bytes), at_(SIGNATURE.size()) {}

    bool next(Chunk& chunk) {
        constexpr size_t FRAME = 12;
        if (bytes_.size() - at_ < FRAME) {
            return false;
        }
        const auto* start = reinterpret_cast<const uint8_t*>(bytes_.data() + at_);
        const uint32_t length = bigEndian(start);
        if (length > bytes_.size() - at_ - FRAME) {
            return false;
        }
        chunk.type = bytes_.substr(at_ + 4, 4);
        chunk.data = bytes_.substr(at_ + 8, length);
        at_ += FRAME + length;
        // libpng passes over a damaged chunk that only notes something.
        return isOnlyNoted(chunk.type) ||
               libdeflate_crc32(0, start + 4, length + 4) == bigEndian(start + 8 + length);
    }

private:
    std::string_view bytes_;
    size_t at_;
};

struct Decompressor {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

/// One a thread: the workers decode side by side.
libdeflate_decompressor* decompressor() {
    thread_local const std::unique_ptr<libdeflate_decompressor, Decompressor> kept(
        libdeflate_alloc_decompressor());
    return kept.get();
}

/// The neighbour that predicts a byte best, as libpng works it out.
uint8_t paeth(int left, int up, int upLeft) {
    int fromUp = up - upLeft;
    int fromLeft = left - upLeft;
    int distanceOfLeft = std::abs(fromUp);
    const int distanceOfUp = std::abs(fromLeft);
    const int distanceOfUpLeft = std::abs(fromUp + fromLeft);
    int predicted = left;
    if (distanceOfUp < distanceOfLeft) {
        distanceOfLeft = distanceOfUp;
        predicted = up;
    }
    return uint8_t(distanceOfUpLeft < distanceOfLeft ? upLeft : predicted);
}

/// The row's bytes as they were before the filter that `filter` names; false for no such filter.
bool unfilter(uint8_t filter, const uint8_t* filtered, const uint8_t* above, uint8_t* row,
              size_t size) {
    constexpr size_t PIXEL = Image::CHANNELS;
    switch (filter) {
    case 0:
        std::memcpy(row, filtered, size);
        return true;
    case 1:
        std::memcpy(row, filtered, PIXEL);
        for (size_t i = PIXEL; i < size; ++i) {
            row[i] = uint8_t(filtered[i] + row[i - PIXEL]);
        }
        return true;
    case 2:
        for (size_t i = 0; i < size; ++i) {
            row[i] = uint8_t(filtered[i] + above[i]);
        }
        return true;
    case 3:
        for (size_t i = 0; i < PIXEL; ++i) {
            row[i] = uint8_t(filtered[i] + (above[i] >> 1));
        }
        for (size_t i = PIXEL; i < size; ++i) {
            row[i] = uint8_t(filtered[i] + ((row[i - PIXEL] + above[i]) >> 1));
        }
        return true;
    case 4:
        for (size_t i = 0; i < PIXEL; ++i) {
            row[i] = uint8_t(filtered[i] + above[i]);
        }
        for (size_t i = PIXEL; i < size; ++i) {
            row[i] = uint8_t(filtered[i] + paeth(row[i - PIXEL], above[i], above[i - PIXEL]));
        }
        return true;
    default:
        return false;
    }
}

/// Straight colours into premultiplied ones, rounded as everywhere else; most pixels of painted
/// art are wholly opaque or wholly clear, and need no sums.
void premultiply(const uint8_t* straight, uint8_t* into, size_t size) {
    for (size_t i = 0; i < size; i += Image::CHANNELS) {
        const uint8_t alpha = straight[i + 3];
        if (alpha == 255) {
            std::memcpy(into + i, straight + i, Image::CHANNELS);
        } else if (alpha == 0) {
            std::memset(into + i, 0, Image::CHANNELS);
        } else {
            for (size_t channel = i; channel < i + 3; ++channel) {
                into[channel] = uint8_t((straight[channel] * alpha + 127) / 255);
            }
            into[i + 3] = alpha;
        }
    }
}

} // namespace

std::optional<Image> decodePlainPng(std::string_view bytes) {
    constexpr size_t HEADER_SIZE = 13;
    Chunk chunk;
    Chunks chunks(bytes);
    if (!bytes.starts_with(SIGNATURE) || !chunks.next(chunk) || chunk.type != "IHDR" ||
        chunk.data.size() != HEADER_SIZE) {
        return std::nullopt;
    }
    const auto* header = reinterpret_cast<const uint8_t*>(chunk.data.data());
    const uint32_t width = bigEndian(header);
    const uint32_t height = bigEndian(header + 4);
    // Eight bits a channel, RGBA, deflated, filtered by rows, not interlaced.
    const bool isPlain = header[8] == 8 && header[9] == RGBA_COLOURS && header[10] == 0 &&
                         header[11] == 0 && header[12] == 0;
    if (!isPlain || width == 0 || height == 0 || width > uint32_t(Image::MAX_SIDE) ||
        height > uint32_t(Image::MAX_SIDE)) {
        return std::nullopt;
    }

    // The pixel data may be cut into several chunks, one after another.
    std::string_view deflated;
    std::string joined;
    bool isPastData = false;
    while (true) {
        if (!chunks.next(chunk)) {
            return std::nullopt;
        }
        if (chunk.type == "IEND") {
            break;
        }
        if (chunk.type == "IDAT" && !isPastData) {
            if (deflated.empty()) {
                deflated = chunk.data;
            } else {
                if (joined.empty()) {
                    joined = deflated;
                }
                joined += chunk.data;
                deflated = joined;
            }
            continue;
        }
        if (!isOnlyNoted(chunk.type)) {
            return std::nullopt;
        }
        isPastData = !deflated.empty();
    }

    // Inflated whole into the image's own memory; each row, one byte longer for its filter, is
    // unfiltered beside it and premultiplied into its place, which never reaches the rows after.
    const size_t rowSize = size_t(width) * Image::CHANNELS;
    std::vector<uint8_t> pixels(size_t(height) * (rowSize + 1));
    if (libdeflate_zlib_decompress(decompressor(), deflated.data(), deflated.size(), pixels.data(),
                                   pixels.size(), nullptr) != LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }
    std::vector<uint8_t> above(rowSize);
    std::vector<uint8_t> row(rowSize);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* filtered = &pixels[y * (rowSize + 1)];
        if (!unfilter(filtered[0], filtered + 1, above.data(), row.data(), rowSize)) {
            return std::nullopt;
        }
        premultiply(row.data(), &pixels[y * rowSize], rowSize);
        above.swap(row);
    }
    pixels.resize(size_t(height) * rowSize);

    Image image;
    image.width = int(width);
    image.height = int(height);
    image.pixels = std::move(pixels);
    return image;
}
