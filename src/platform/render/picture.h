#pragma once

#include "platform/render/image.h"

#include <cstdint>
#include <functional>
#include <memory>

/// Where a picture's pixels lie on the graphics card.
struct AtlasPlace {
    /// The texture: `SHARED` for the pages that all small pictures share, above it one of the
    /// atlas's textures alone, below it one drawn on the graphics card.
    int texture = 0;
    uint8_t page = 0;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    /// For pixels that may be late, their number among those; otherwise 0.
    uint32_t lateNumber = 0;

    static constexpr int SHARED = 0;
};

/// A picture's pixels read a band of rows at a time, from the top, so that a large one is sent to
/// the graphics card without ever being whole in memory.
class PictureRows {
public:
    virtual ~PictureRows() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// The next `rows` rows, `width() * Image::CHANNELS` bytes each; false if they cannot be read.
    virtual bool read(int rows, uint8_t* into) = 0;
};

/// Pixels of a known size that are produced on demand: what sprites and glyphs have in common.
/// The atlas may drop them at any frame's start and ask for them again.
class Picture {
public:
    /// It may be called on any thread.
    using Source = std::function<Image()>;
    /// The same pixels as rows, where they are at hand without decoding; otherwise nothing.
    using RowSource = std::function<std::unique_ptr<PictureRows>()>;

    Picture() = default;
    Picture(int width, int height, Source source, RowSource rows = {});
    /// Pixels that were drawn on the graphics card and stay there, in a place of their own that the
    /// atlas never moves. Its texture goes with the last copy of `place`.
    Picture(int width, int height, std::shared_ptr<const AtlasPlace> place);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Claims room in the atlas at the first call; `mayBeLate` lets that claim's pixels be late.
    const AtlasPlace& place(bool mayBeLate = false) const;
    /// For a picture that is done with for now: a texture of its own is given back as the next
    /// frame begins, and room is claimed anew if it is shown again.
    void letGo() const;
    /// Whether its pixels are on the graphics card, or on their way there.
    bool isHeld() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const Source> source_;
    std::shared_ptr<const RowSource> rows_;
    std::shared_ptr<const AtlasPlace> drawnPlace_;
    mutable AtlasPlace place_;
    mutable uint32_t placedInGeneration_ = 0;
};
