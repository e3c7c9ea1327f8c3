#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Pixels in memory: RGBA, one byte a channel, premultiplied alpha, top row first.
struct Image {
    static constexpr int CHANNELS = 4;
    /// The longest side that `decode` takes: what is longer is taken for a damaged file.
    static constexpr int MAX_SIDE = 8192;

    Image() = default;
    /// A transparent image.
    Image(int width, int height);

    /// Decodes PNG or JPEG bytes; nothing when they are neither, or absurdly large.
    static std::optional<Image> decode(std::string_view bytes);
    std::string encodePng() const;

    /// The image at half its size, each pixel the mean of four.
    Image halved() const;
    /// The image at a size no larger, each pixel the mean of what it covers of the old ones.
    Image shrunk(int newWidth, int newHeight) const;
    /// The same of an image that is read a row at a time, from the top, each row once: `rowAt`
    /// gives the row's pixels, which need last only until the next call.
    static Image shrunk(int width, int height, int newWidth, int newHeight,
                        const std::function<const uint8_t*(int y)>& rowAt);
    /// The image at (`border`, `border`) of a larger one, whose rest repeats the nearest edge.
    Image extended(int border, int newWidth, int newHeight) const;
    void flipVertically();

    uint8_t* pixel(int x, int y) { return &pixels[(size_t(y) * width + x) * CHANNELS]; }
    const uint8_t* pixel(int x, int y) const { return &pixels[(size_t(y) * width + x) * CHANNELS]; }

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// Shrinks an image that is read a row at a time, from the top, each row once, and gives the
/// smaller one a row at a time as well: neither is ever whole in memory. Each pixel is the mean of
/// what it covers of the old ones.
class RowShrinker {
public:
    using RowAt = std::function<const uint8_t*(int y)>;

    RowShrinker(int width, int height, int newWidth, int newHeight);
    ~RowShrinker();
    RowShrinker(RowShrinker&&) noexcept;
    RowShrinker& operator=(RowShrinker&&) noexcept;

    /// Writes the next of the smaller image's rows, `newWidth * Image::CHANNELS` bytes, into `out`,
    /// reading with `rowAt` the old rows that it covers and that were not read yet.
    void next(const RowAt& rowAt, uint8_t* out);

private:
    struct State;
    std::unique_ptr<State> state_;
};
