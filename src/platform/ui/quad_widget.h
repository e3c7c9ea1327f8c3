#pragma once

#include "platform/ui/widget.h"

#include <vector>

class Sprite;

/// Draws pieces of one picture wherever code puts them.
class QuadWidget : public Widget {
public:
    struct Quad {
        /// In the widget's own space.
        Rect box;
        /// In fractions of the picture, from its bottom left.
        Rect region;
    };

    QuadWidget();
    ~QuadWidget() override;

    const Ref<Sprite>& sprite() const { return sprite_; }
    void setSprite(Ref<Sprite> sprite);
    /// Later ones are drawn over earlier ones.
    const std::vector<Quad>& quads() const { return quads_; }
    void setQuads(std::vector<Quad> quads) { quads_ = std::move(quads); }

    void configure(const Attributes& attributes) override;
    void draw(Canvas& canvas) override;

private:
    Ref<Sprite> sprite_;
    std::vector<Quad> quads_;
};
