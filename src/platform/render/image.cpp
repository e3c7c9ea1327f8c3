#include "platform/render/image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

constexpr int MAX_SIDE = 8192;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A stream that appends what is written to it to `bytes`.
SDL_RWops* openStringWriter(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        auto& target = *static_cast<std::string*>(self->hidden.unknown.data1);
        target.append(static_cast<const char*>(data), size * count);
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
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        for (size_t channel = i; channel < i + 3; ++channel) {
            pixels[channel] = uint8_t(std::min(255, (pixels[channel] * 255 + alpha / 2) / alpha));
        }
    }
}

} // namespace

Image::Image(int width, int height)
    : width(width), height(height), pixels(size_t(width) * height * CHANNELS) {}

std::optional<Image> Image::decode(std::string_view bytes) {
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8")) {
        return std::nullopt;
    }
    Surface rgba(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), SDL_TRUE),
                 SDL_FreeSurface);
    if (!rgba || rgba->w > MAX_SIDE || rgba->h > MAX_SIDE) {
        return std::nullopt;
    }
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!rgba) {
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    uint8_t* to = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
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

Image Image::extended(int border, int newWidth, int newHeight) const {
    Image result(newWidth, newHeight);
    if (pixels.empty()) {
        return result;
    }
    uint8_t* to = result.pixels.data();
    for (int y = 0; y < newHeight; ++y) {
        const uint8_t* row = pixel(0, std::clamp(y - border, 0, height - 1));
        for (int x = 0; x < newWidth; ++x, to += CHANNELS) {
            std::memcpy(to, row + std::clamp(x - border, 0, width - 1) * CHANNELS, CHANNELS);
        }
    }
    return result;
}

void Image::flipVertically() {
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixel(0, y), pixel(0, y) + width * CHANNELS, pixel(0, height - 1 - y));
    }
}
