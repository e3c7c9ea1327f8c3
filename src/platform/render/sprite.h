#pragma once

#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/render/picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The borders of a nine-slice sprite, which keep their size while its middle stretches.
struct SliceBorders {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// A picture with a name and a natural size. Looking one up costs no decoding and needs no
/// renderer: its pixels are read when it is first seen on a screen.
class Sprite : public Object {
public:
    /// The sprite of that name ("ui/button_green", "story/episode-1/sofa"), or an empty reference.
    static Ref<Sprite> find(std::string_view name);
    /// Like `find`, but a missing sprite throws an error that names it.
    static Ref<Sprite> get(std::string_view name);
    /// The sorted names of all sprites that begin with `prefix`.
    static std::vector<std::string> names(std::string_view prefix = {});

    /// A sprite over pixels made at run time (a download), one unit to a pixel.
    static Ref<Sprite> fromImage(std::string name, Image image);
    /// A sprite over a picture made at run time (a capture), one unit to a pixel.
    static Ref<Sprite> fromPicture(std::string name, Picture picture);
    /// Plain white, for filling with a tint.
    static const Sprite& white();

    /// How often the files of sprites have been decoded in this process.
    struct Decodes {
        int64_t total = 0;
        /// The file decoded most often, and how often.
        std::string mostDecoded;
        int most = 0;
    };
    static Decodes decodes();

    /// `smaller` holds the same picture at smaller sizes, the smallest first.
    Sprite(std::string name, Vec2 size, Picture picture, SliceBorders borders = {},
           std::optional<Vec2> placeInSheet = {}, std::vector<Picture> smaller = {});

    const std::string& name() const { return name_; }
    /// The natural size in reference units.
    Vec2 size() const { return size_; }
    const SliceBorders& borders() const { return borders_; }
    bool isSliced() const;
    /// For a part of a sheet: its top left corner in the sheet's own coordinates (y down).
    const std::optional<Vec2>& placeInSheet() const { return placeInSheet_; }
    /// The whole picture.
    const Picture& picture() const { return sizes_.back(); }
    /// The picture to draw where the whole sprite measures that many pixels: the smallest that is
    /// not noticeably enlarged there, since a half takes a quarter of the memory. Once chosen, a
    /// size serves until the atlas starts over, the sprite is shown too large for it, or a smaller
    /// one has been enough for a couple of seconds. Where another size was shown before, it
    /// stands in until the chosen one, decoded in the background, has arrived, and sprites change
    /// size one at a time. `isSettled` gives, after all that, the size that a window comes to
    /// once each has had its turn: for a screenshot of a game drawn only now and then, which
    /// would otherwise keep showing what a window shows for a frame or two.
    const Picture& pictureFor(Vec2 pixels, bool isSettled = false) const;
    /// For a sprite that is done with for now: the textures of its own that its pictures have are
    /// given back as the next frame begins.
    void letGo() const;

private:
    /// What a window shows, changing the size where it is to change.
    const Picture& shownPictureFor(Vec2 pixels) const;
    /// The size that the window comes to once the chosen one has arrived and its turn to grow has
    /// come.
    const Picture& settledPictureFor(Vec2 pixels) const;
    /// Chooses the smallest larger size that is not noticeably enlarged at that many pixels.
    void grow(Vec2 pixels) const;
    /// Whether no other sprite's change of size is under way.
    bool takesTurnToChange() const;
    /// Notes that the sprite is drawn that large in this frame; whether it is still growing or
    /// shrinking there, as in the frame before, and has been enlarged too far for its chosen
    /// picture for only a moment.
    bool isEnlargedForAMoment(Vec2 pixels) const;
    void noteDrawn(Vec2 pixels) const;

    std::string name_;
    Vec2 size_;
    SliceBorders borders_;
    std::optional<Vec2> placeInSheet_;
    /// From the smallest: the smaller pictures, then the whole.
    std::vector<Picture> sizes_;
    static constexpr size_t NO_STAND_IN = SIZE_MAX;
    mutable uint32_t judgedInGeneration_ = 0;
    mutable size_t chosen_ = 0;
    mutable bool isChosenShown_ = false;
    mutable size_t standIn_ = NO_STAND_IN;
    /// The atlas's last frame in which no smaller size than the chosen one would have done.
    mutable int lastNeededFrame_ = 0;
    /// By the frame clock's count: the frame in which it was last drawn and how large, and the
    /// same of the frame before that one.
    mutable int64_t drawnFrame_ = -2;
    mutable Vec2 drawnPixels_;
    mutable int64_t previousFrame_ = -2;
    mutable Vec2 previousPixels_;
    /// The first and the last frame of the latest run in which it was drawn enlarged too far.
    mutable int64_t firstEnlargedFrame_ = 0;
    mutable int64_t lastEnlargedFrame_ = -2;
};
