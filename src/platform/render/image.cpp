/*
 * Decodes PNG and JPEG bytes into premultiplied RGBA, encodes such pixels as PNG, and shrinks,
 * extends and flips them. PNG bytes go to decodePlainPng first and to libpng if that gives
 * nothing; JPEG goes through SDL_image. Shrinking is done in whole numbers: coverage turns each
 * axis into weighted taps, and RowShrinker applies them across each old row and then down the rows
 * it keeps. Image::shrunk only runs a RowShrinker from the first row to the last, so whole images
 * and streamed ones come out alike.
 */
#include "platform/render/image.h"

#include "platform/render/plain_png.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A stream that appends what is written to it to `bytes`.
SDL_RWops* openStringWriter(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    // Only the address is kept, so the string must outlive the stream.
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        auto& target = *static_cast<std::string*>(self->hidden.unknown.data1);
        target.append(static_cast<const char*>(data), size * count);
        // SDL counts items here, not bytes; a smaller number would mean a failed write.
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

void undoPremultiplication(std::vector<uint8_t>& pixels) {
    for (size_t i = 0; i < pixels.size(); i += Image::CHANNELS) {
        const int alpha = pixels[i + 3];
        // Alpha 0 cannot be divided by, and alpha 255 changes nothing.
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        for (size_t channel = i; channel < i + 3; ++channel) {
            // Adding half of alpha rounds to the nearest: 64 at alpha 128 gives (16320 + 64) / 128
            // = 128. The cap holds back a channel larger than its alpha, which would not fit a
            // byte.
            pixels[channel] = uint8_t(std::min(255, (pixels[channel] * 255 + alpha / 2) / alpha));
        }
    }
}

/// For each pixel of an axis shrunk from `from` pixels to `to`: the old pixels that it covers,
/// each with its share in 256ths. The shares of a pixel add up to 256 exactly, so that a plain
/// colour stays as it was.
struct Coverage {
    struct Tap {
        int source;
        int weight;
    };
    /// Where each new pixel's taps begin; one more, for the end of the last.
    std::vector<int> starts;
    // Ordered by new pixel, then by rising source, so the last tap of a pixel names the furthest
    // old one it needs.
    std::vector<Tap> taps;
};

// Shrinking 5 pixels to 2 makes a step of 2.5. The first new pixel takes old pixels 0, 1 and 2
// with weights 102, 102 and 52; the second takes 2, 3 and 4 with 51, 102 and 103. Old pixel 2 is
// shared by both.
Coverage coverage(int from, int to) {
    Coverage result;
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        result.starts.push_back(int(result.taps.size()));
        const double begin = i * step;
        // Rounding may carry the last end slightly past `from`, and the line below would then name
        // a pixel beyond the edge.
        const double end = std::min((i + 1) * step, double(from));
        // An old pixel that starts exactly at `end` is not covered: an end of 4.0 makes 3 the
        // last.
        const int last = std::max(int(std::ceil(end)) - 1, int(begin));
        int left = 256;
        for (int source = int(begin); source < last; ++source) {
            const double share = (std::min(source + 1.0, end) - std::max(double(source), begin));
            const int weight = int(share / step * 256 + 0.5);
            result.taps.push_back({source, weight});
            left -= weight;
        }
        // The last tap takes what remains instead of a rounded share of its own, which is what
        // keeps the sum exact.
        result.taps.push_back({last, left});
    }
    result.starts.push_back(int(result.taps.size()));
    return result;
}

/// Straight into the image's own pixels: a large picture is never in memory twice.
std::optional<Image> decodePng(std::string_view bytes) {
    if (std::optional<Image> plain = decodePlainPng(bytes)) {
        return plain;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // Frees what libpng holds on the early returns as well.
    const std::unique_ptr<png_image, decltype(&png_image_free)> release(&png, png_image_free);
    // The sides are known from the header, so a picture that is too large is turned away before
    // its pixels are allocated.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) ||
        png.width > Image::MAX_SIDE || png.height > Image::MAX_SIDE) {
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        return std::nullopt;
    }
    for (size_t i = 0; i < image.pixels.size(); i += Image::CHANNELS) {
        uint8_t* pixel = &image.pixels[i];
        for (int channel = 0; channel < 3; ++channel) {
            // Rounded to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100, and alpha
            // 255 leaves the channel as it was.
            pixel[channel] = uint8_t((pixel[channel] * pixel[3] + 127) / 255);
        }
    }
    return image;
}

} // namespace

// The vector fills itself with zeros, hence transparent; the cast comes first so that the product
// is worked out in size_t.
Image::Image(int width, int height)
    : width(width), height(height), pixels(size_t(width) * height * CHANNELS) {}

std::optional<Image> Image::decode(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) {
        return decodePng(bytes);
    }
    // Formats other than JPEG stop here, even those that SDL_image could read.
    if (!bytes.starts_with("\xFF\xD8")) {
        return std::nullopt;
    }
    Surface rgba(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), SDL_TRUE),
                 SDL_FreeSurface);
    if (!rgba || rgba->w > Image::MAX_SIDE || rgba->h > Image::MAX_SIDE) {
        return std::nullopt;
    }
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The new surface is made before reset frees the old one. A failed conversion leaves null,
        // which the next test catches.
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!rgba) {
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    uint8_t* to = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        // A surface may pad its rows, so each is found by the pitch and not by where the last one
        // ended.
        const uint8_t* from = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        for (int x = 0; x < image.width; ++x, from += CHANNELS, to += CHANNELS) {
            for (int channel = 0; channel < 3; ++channel) {
                to[channel] = uint8_t((from[channel] * from[3] + 127) / 255);
            }
            to[3] = from[3];
        }
    }
    return image;
}

std::string Image::encodePng() const {
    std::vector<uint8_t> straight = pixels;
    undoPremultiplication(straight);
    // The surface borrows the memory of `straight`; declared after it, it is also destroyed before
    // it.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), width, height, 32,
                                                             width * CHANNELS,
                                                             SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    std::string bytes;
    if (!surface || IMG_SavePNG_RW(surface.get(), openStringWriter(bytes), SDL_TRUE) != 0) {
        throw std::runtime_error(std::string("Cannot encode a PNG: ") + SDL_GetError());
    }
    return bytes;
}

// Premultiplied channels can be averaged as they are, since transparent pixels add no colour. An
// odd last row or column is dropped: 5 by 3 becomes 2 by 1.
Image Image::halved() const {
    Image half(width / 2, height / 2);
    uint8_t* to = half.pixels.data();
    for (int y = 0; y < half.height; ++y) {
        const uint8_t* upper = pixel(0, 2 * y);
        const uint8_t* lower = pixel(0, 2 * y + 1);
        for (int x = 0; x < half.width; ++x, upper += 2 * CHANNELS, lower += 2 * CHANNELS) {
            for (int c = 0; c < CHANNELS; ++c) {
                *to++ = uint8_t(
                    (upper[c] + upper[c + CHANNELS] + lower[c] + lower[c + CHANNELS] + 2) / 4);
            }
        }
    }
    return half;
}

Image Image::shrunk(int newWidth, int newHeight) const {
    return shrunk(width, height, newWidth, newHeight, [this](int y) { return pixel(0, y); });
}

Image Image::shrunk(int width, int height, int newWidth, int newHeight,
                    const std::function<const uint8_t*(int y)>& rowAt) {
    Image result(newWidth, newHeight);
    RowShrinker shrinker(width, height, newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y) {
        shrinker.next(rowAt, result.pixel(0, y));
    }
    return result;
}

struct RowShrinker::State {
    Coverage across;
    Coverage down;
    size_t rowLength = 0;
    /// Rows shrunk across, as sums of at most 255 * 256, each kept while a new row still covers it.
    int rowsKept = 1;
    // The largest sum, 65280, just fits 16 bits.
    std::vector<uint16_t> rows;
    std::vector<uint32_t> sums;
    // Both counters only go up, so new rows come out in order and no old row is asked for twice.
    int nextOut = 0;
    int nextIn = 0;

    // The rows form a ring. With three kept, old row 5 takes the place of row 2, which no new row
    // that reaches row 5 can still need.
    uint16_t* shrunkRow(int y) { return &rows[size_t(y % rowsKept) * rowLength]; }

    void shrinkAcross(const uint8_t* row, int y) {
        uint16_t* to = shrunkRow(y);
        // The slot still holds the sums of an older row.
        std::fill_n(to, rowLength, 0);
        const int newWidth = int(across.starts.size()) - 1;
        for (int x = 0; x < newWidth; ++x, to += Image::CHANNELS) {
            for (int tap = across.starts[x]; tap < across.starts[x + 1]; ++tap) {
                const uint8_t* from = row + across.taps[tap].source * Image::CHANNELS;
                for (int c = 0; c < Image::CHANNELS; ++c) {
                    to[c] = uint16_t(to[c] + from[c] * across.taps[tap].weight);
                }
            }
        }
    }
};

RowShrinker::RowShrinker(int width, int height, int newWidth, int newHeight)
    : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.across = coverage(width, newWidth);
    state.down = coverage(height, newHeight);
    // Room for the new row with the most taps: with fewer slots, a row would be overwritten before
    // it was summed. Shrinking 5 rows to 2 keeps 3.
    for (int y = 0; y < newHeight; ++y) {
        state.rowsKept = std::max(state.rowsKept, state.down.starts[y + 1] - state.down.starts[y]);
    }
    state.rowLength = size_t(newWidth) * Image::CHANNELS;
    state.rows.resize(state.rowLength * state.rowsKept);
    state.sums.resize(state.rowLength);
}

// Defaulted here, where State is complete; the header only declares it, and unique_ptr could not
// delete it there.
RowShrinker::~RowShrinker() = default;
RowShrinker::RowShrinker(RowShrinker&&) noexcept = default;
RowShrinker& RowShrinker::operator=(RowShrinker&&) noexcept = default;

// To be called at most once for each new row: past the last there are no taps to look up.
void RowShrinker::next(const RowAt& rowAt, uint8_t* out) {
    State& state = *state_;
    const Coverage& down = state.down;
    const int y = state.nextOut++;
    // Reads up to the furthest old row needed. From 5 rows to 2, the first call reads rows 0 to 2
    // and the second only 3 and 4, finding row 2 still kept.
    for (; state.nextIn <= down.taps[down.starts[y + 1] - 1].source; ++state.nextIn) {
        state.shrinkAcross(rowAt(state.nextIn), state.nextIn);
    }
    std::ranges::fill(state.sums, 0);
    for (int tap = down.starts[y]; tap < down.starts[y + 1]; ++tap) {
        const uint16_t* from = state.shrunkRow(down.taps[tap].source);
        const uint32_t weight = down.taps[tap].weight;
        for (size_t i = 0; i < state.rowLength; ++i) {
            // At most 255 * 256 * 256, well within 32 bits.
            state.sums[i] += from[i] * weight;
        }
    }
    for (size_t i = 0; i < state.rowLength; ++i) {
        // The weights of both axes multiply to 65536, which the shift divides out; adding half of
        // that first rounds to the nearest.
        out[i] = uint8_t((state.sums[i] + (1 << 15)) >> 16);
    }
}

Image Image::extended(int border, int newWidth, int newHeight) const {
    Image result(newWidth, newHeight);
    // Without an edge to repeat, the result stays transparent; the clamps below would have an
    // upper bound of -1.
    if (pixels.empty()) {
        return result;
    }
    uint8_t* to = result.pixels.data();
    for (int y = 0; y < newHeight; ++y) {
        // With a border of 2 and a height of 4, new rows 0 to 2 take old row 0, and row 5 and all
        // below take old row 3.
        const uint8_t* row = pixel(0, std::clamp(y - border, 0, height - 1));
        for (int x = 0; x < newWidth; ++x, to += CHANNELS) {
            std::memcpy(to, row + std::clamp(x - border, 0, width - 1) * CHANNELS, CHANNELS);
        }
    }
    return result;
}

void Image::flipVertically() {
    // Stops at half the height, as going on would swap the rows back; the middle row of an odd
    // height stays in place.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixel(0, y), pixel(0, y) + width * CHANNELS, pixel(0, height - 1 - y));
    }
}
