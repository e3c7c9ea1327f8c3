#include "app/backgrounds/combined_centered_background.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_root.h"

#include <cmath>
#include <utility>

REGISTER_COMPONENT(CombinedCenteredBackground);

namespace {

struct PreferredWidth {
    int width = 0;
};

float heightAtWidth(const Sprite& sprite, float width) {
    return std::ceil(width / sprite.size().x * sprite.size().y);
}

void matchSpriteWidth(SpriteWidget& widget, float width) {
    widget.setSize({width, heightAtWidth(*widget.sprite(), width)});
}

void matchSpriteHeight(SpriteWidget& widget, float height) {
    const Vec2 natural = widget.sprite()->size();
    widget.setSize({std::ceil(height / natural.y * natural.x), height});
}

} // namespace

int CombinedCenteredBackground::preferredForegroundWidth() {
    return processWide<PreferredWidth>().width;
}

void CombinedCenteredBackground::setPreferredForegroundWidth(int width) {
    processWide<PreferredWidth>().width = width;
}

void CombinedCenteredBackground::configure(const Attributes& attributes) {
    attributes.read("autoInit", autoInit_);
    attributes.read("fadeColor", fadeColor_);
}

void CombinedCenteredBackground::onCreated() {
    if (autoInit_) {
        refresh();
    }
}

void CombinedCenteredBackground::onLateUpdate() {
    if (fittedScreen_ &&
        (fittedScreen_ != UiRoot::size() || fittedPreferredWidth_ != preferredForegroundWidth())) {
        refresh();
    }
}

void CombinedCenteredBackground::setBackground(const Ref<Sprite>& sprite, Style style,
                                               const Ref<Sprite>& surroundings) {
    // The layout's picture stands in only until the scene gives its own, as the map's rooms give
    // their surroundings. It has a texture of its own, as large as the screen, which would stay
    // beside the new picture until it had long gone unseen. The pictures given later are kept a
    // while, as the map gives each room's in turn.
    if (!std::exchange(isGiven_, true)) {
        for (const SpriteWidget* widget : {foreground_.get(), background_.get()}) {
            if (const Ref<Sprite>& shown = widget->sprite();
                shown && shown != sprite && shown != surroundings) {
                shown->letGo();
            }
        }
    }
    for (SpriteWidget* widget : {foreground_.get(), leftSide_.get(), rightSide_.get()}) {
        widget->setSprite(sprite);
    }
    background_->setSprite(surroundings ? surroundings : sprite);
    surroundings_ = surroundings;
    style_ = style;
    refresh();
}

void CombinedCenteredBackground::setDepth(int parentDepth) {
    rootPanel_->setDepth(parentDepth - 2);
    foregroundPanel_->setDepth(parentDepth - 1);
}

void CombinedCenteredBackground::refresh() {
    if (!foreground_->sprite() || !background_->sprite()) {
        fittedScreen_.reset();
        Log::error("Background has missing references");
        return;
    }
    fittedScreen_ = UiRoot::size();
    fittedPreferredWidth_ = preferredForegroundWidth();
    refreshForeground();
    refreshSides();
    refreshFill();
}

void CombinedCenteredBackground::refreshForeground() {
    const Vec2 screen = UiRoot::size();
    const auto preferredWidth = static_cast<float>(preferredForegroundWidth());
    foreground_->setActive(style_ == Style::Normal);
    if (preferredWidth > 0 && heightAtWidth(*foreground_->sprite(), preferredWidth) >= screen.y) {
        matchSpriteWidth(*foreground_, preferredWidth);
    } else {
        matchSpriteHeight(*foreground_, screen.y + EXTRA_WIDTH);
    }

    const bool leavesSidesBare = screen.x > foreground_->width();
    if (leavesSidesBare) {
        matchSpriteWidth(*foreground_, foreground_->width() + SOFTNESS_WIDTH);
    }
    foregroundPanel_->setClipping(leavesSidesBare ? Panel::Clipping::Rectangle
                                                  : Panel::Clipping::None);
    foregroundPanel_->setSoftness({SOFTNESS_WIDTH, 0});
    foregroundPanel_->setClipRegion(Rect::around({}, foreground_->size()));
}

// Mirrored, each copy meets the picture along the same column of pixels, so no seam shows.
void CombinedCenteredBackground::refreshSides() {
    const bool isShown =
        style_ == Style::Normal && !surroundings_ && UiRoot::size().x > foreground_->width();
    for (SpriteWidget* side : {leftSide_.get(), rightSide_.get()}) {
        side->setActive(isShown);
        side->setSize(foreground_->size());
    }
    // Under the foreground's fading edge, so that no border of the picture shows.
    const Vec2 middle = foreground_->position();
    const float offset = foreground_->width() - SOFTNESS_WIDTH;
    leftSide_->setPosition(middle - Vec2{offset, 0});
    rightSide_->setPosition(middle + Vec2{offset, 0});
    leftShade_->setFlipX(true);
}

// Surroundings behind a scene that draws its own middle, as a room does, show only where the
// screen is wider than it: in a tall window they would take memory unseen.
float CombinedCenteredBackground::coveredWidth() const {
    if (!surroundings_) {
        return 3 * foreground_->width() - 2 * SOFTNESS_WIDTH;
    }
    if (style_ == Style::Normal) {
        return foreground_->width();
    }
    const int preferredWidth = preferredForegroundWidth();
    return preferredWidth > 0 ? static_cast<float>(preferredWidth) : UiRoot::size().x;
}

void CombinedCenteredBackground::refreshFill() {
    const Vec2 screen = UiRoot::size();
    const bool isNeeded =
        screen.x > coveredWidth() || (style_ == Style::OnlyBackground && !surroundings_);
    background_->setActive(isNeeded);
    if (!isNeeded) {
        return;
    }
    matchSpriteWidth(*background_, std::ceil(screen.x) + EXTRA_WIDTH);
    if (background_->height() < screen.y) {
        matchSpriteHeight(*background_, screen.y + EXTRA_WIDTH);
    }
    background_->setColor(surroundings_ ? Color{} : fadeColor_);
}
