#pragma once

#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/render/picture.h"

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

    /// A sprite over pixels made at run time (a download, a capture), one unit to a pixel.
    static Ref<Sprite> fromImage(std::string name, Image image);
    /// Plain white, for filling with a tint.
    static const Sprite& white();

    Sprite(std::string name, Vec2 size, Picture picture, SliceBorders borders = {},
           std::optional<Vec2> placeInSheet = {}, Picture half = {});

    const std::string& name() const { return name_; }
    /// The natural size in reference units.
    Vec2 size() const { return size_; }
    const SliceBorders& borders() const { return borders_; }
    bool isSliced() const;
    /// For a part of a sheet: its top left corner in the sheet's own coordinates (y down).
    const std::optional<Vec2>& placeInSheet() const { return placeInSheet_; }
    const Picture& picture() const { return picture_; }
    /// The picture to draw where the whole sprite measures that many pixels: the one of half the
    /// size, which takes a quarter of the memory, until the sprite has once been too large for it
    /// since the atlas last started over. Where the half was shown first, it stands in until the
    /// whole picture, decoded in the background, has arrived.
    const Picture& pictureFor(Vec2 pixels) const;

private:
    std::string name_;
    Vec2 size_;
    Picture picture_;
    SliceBorders borders_;
    std::optional<Vec2> placeInSheet_;
    Picture half_;
    mutable bool isHalfEnough_ = half_.width() > 0;
    mutable uint32_t halfJudgedInGeneration_ = 0;
    mutable bool isWholeLate_ = false;
    mutable uint32_t placedHalfInGeneration_ = 0;
};
