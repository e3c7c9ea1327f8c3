#pragma once

#include "platform/ui/widget.h"

#include <string_view>

class Sprite;
struct Paint;

/// A sprite by its name; the empty text is no sprite.
void parseAttribute(const Attribute& attribute, Ref<Sprite>& sprite);

/// Draws a picture: plain, nine-slice, partly filled or mirrored.
///
/// A side that nobody has set follows the picture: both take its natural size, or one keeps its
/// proportions to the other.
class SpriteWidget : public Widget {
public:
    enum class Fit { Stretch, Contain, Cover };
    enum class FillMode { None, Right, Left, Up, Down, Radial };

    SpriteWidget();
    ~SpriteWidget() override;

    const Ref<Sprite>& sprite() const { return sprite_; }
    void setSprite(Ref<Sprite> sprite);
    /// By name; the empty text is no sprite, and an unknown name throws.
    void setImage(std::string_view name);

    Fit fit() const { return fit_; }
    void setFit(Fit fit) { fit_ = fit; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode mode) { fillMode_ = mode; }
    /// How much of the picture a fill mode shows, from 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = amount; }
    bool isGrey() const { return grey_; }
    void setGrey(bool grey) { grey_ = grey; }
    /// How much colour it keeps when it is not grey: 0 draws it in greys.
    float saturation() const { return saturation_; }
    void setSaturation(float saturation) { saturation_ = saturation; }
    /// Without a sprite, draws a plain rectangle in its colour.
    void setSolid(bool solid) { solid_ = solid; }
    /// A second tint, for effects that must leave `color` alone. Above 1 it brightens.
    Color colorEffect() const { return colorEffect_; }
    void setColorEffect(Color multiplier) { colorEffect_ = multiplier; }

    void configure(const Attributes& attributes) override;
    void draw(Canvas& canvas) override;

protected:
    Paint paint() const;
    void drawSprite(Canvas& canvas, const Sprite& sprite, const Paint& paint) const;
    Vec2 naturalSize(Vec2 fixed) override;

private:
    void drawFilled(Canvas& canvas, const Sprite& sprite, const Affine& transform, const Rect& box,
                    const Paint& paint) const;

    Ref<Sprite> sprite_;
    Color colorEffect_{1, 1, 1, 1};
    float fillAmount_ = 1;
    float borderScale_ = 1;
    Fit fit_ = Fit::Stretch;
    FillMode fillMode_ = FillMode::None;
    bool flipX_ = false;
    bool flipY_ = false;
    bool grey_ = false;
    float saturation_ = 1;
    bool solid_ = false;
    bool additive_ = false;
};
