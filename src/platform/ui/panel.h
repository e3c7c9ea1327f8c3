#pragma once

#include "platform/ui/widget.h"

#include <optional>

/// Orders the widgets below it by their depths, and may clip them.
///
/// A panel that was given a depth is a layer of the whole screen, ordered among all others
/// wherever it stands in the tree. One without is drawn in its place in the panel around it. Where
/// a layout gives it no place, it fills its parent or, as a root, the safe area.
class Panel : public Widget {
public:
    enum class Clipping {
        None,
        /// Only what lies inside the clip region is drawn and can be touched.
        Rectangle,
        /// Only what lies outside the ellipse in the clip region is drawn: a spotlight.
        Hole,
    };

    /// The depth of its layer.
    int depth() const override;
    void setDepth(int depth) override;
    /// Makes it a layer that far from the layer around it.
    void setRelativeDepth(int offset) override;
    bool isLayer() const { return layerDepth_.has_value(); }

    Clipping clipping() const { return clipping_; }
    void setClipping(Clipping clipping) { clipping_ = clipping; }
    /// In its own space; its rectangle unless one was set.
    Rect clipRegion() const { return clipRegion_.value_or(rect()); }
    void setClipRegion(Rect region) { clipRegion_ = region; }
    /// How far within the region's edges things fade.
    Vec2 softness() const { return softness_; }
    void setSoftness(Vec2 softness) { softness_ = softness; }
    /// Whether a world point lies within the clip region, edges included.
    bool isInClipRegion(Vec2 point) const;
    /// Whether its clipping leaves a world point to be seen and touched.
    bool shows(Vec2 point) const;

    /// Blurs what lies behind it by that many units.
    float blurRadius() const { return blurRadius_; }
    void setBlurRadius(float radius) { blurRadius_ = radius; }

    void configure(const Attributes& attributes) override;
    void draw(Canvas& canvas) override;
    Panel* asPanel() final { return this; }

protected:
    void onBuilt() override;

private:
    std::optional<int> layerDepth_;
    bool layerIsRelative_ = false;
    Clipping clipping_ = Clipping::None;
    std::optional<Rect> clipRegion_;
    Vec2 softness_;
    float blurRadius_ = 0;
};
