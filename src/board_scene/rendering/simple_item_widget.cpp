/*
 * Draws an item's picture and plays its pulses and shines. A call to playAnimation splits into two
 * channels: pulses are tweens on the picture, while shines are clips on the one effect widget.
 * Ordinary shines go through playShine, which can delay them and gives way to the shine of a
 * possible merge; that one calls runShine directly. The flag isMergeShineActive_ is what keeps the
 * two apart. The highlight colour comes from init, so init goes before any animation that uses it.
 */
#include "board_scene/rendering/simple_item_widget.h"

#include "board/ui/all_merge_items_rendering.h"
#include "catalog/merge_item.h"
#include "core/tween/tween_manager.h"
#include "platform/skeleton/skeleton.h"
#include "platform/ui/skeleton_widget.h"
#include "platform/ui/widgets.h"

REGISTER_COMPONENT(SimpleItemWidget);

namespace {

constexpr const char* SHINE_CLIP = "shine";
constexpr const char* STORAGE_CLIP = "storage";
constexpr const char* DUST_CLIP = "dust";

/// The scale of a counted shine, before its own factor.
constexpr float SHINE_SCALE = 0.7f;
constexpr int ENDLESS = Skeleton::ENDLESS;
constexpr float TINT_LEVEL = 180.f / 255;

/// Three beats, the last of which dies away in `lastFall` seconds.
UTweenAction threeBeats(float scale, float step, float lastFall) {
    const UTweenAction rise = UTweenAction::ScaleTo(step, scale);
    const UTweenAction beat = rise.then(UTweenAction::ScaleTo(step, 1));
    return beat.then(beat).then(rise).then(UTweenAction::ScaleTo(lastFall, 1));
}

} // namespace

void SimpleItemWidget::init(const MergeItem& item) {
    sprite_->setSprite(AllMergeItemsRendering::getSpriteForItem(item));
    highlightColor_ = item.highlightColor;
}

void SimpleItemWidget::setWidth(float width) {
    // The picture takes the board's item width itself: a margin from the content's size would be
    // taken before the content has the size of its cell.
    sprite_->detachAnchors();
    sprite_->setPosition({});
    sprite_->setSize({width, width});
}

void SimpleItemWidget::setTint(MergeItemTint tint) {
    // A blocked item is darkened in its three colour channels to about 0.71; one under a bubble
    // keeps its colours and has its alpha lowered by the same share.
    sprite_->setColor(tint == MergeItemTint::BlockedItem ? Color{TINT_LEVEL, TINT_LEVEL, TINT_LEVEL}
                      : tint == MergeItemTint::UnderBubble ? Color().withAlpha(TINT_LEVEL)
                                                           : Color());
}

void SimpleItemWidget::playAnimation(MergeItemAnimationType type, float delay) {
    using enum MergeItemAnimationType;
    switch (type) {
    case CanProduce:
        // Two beats of 0.6 s, a rise of 0.3 s and a fall of 0.6 s make 2.1 s, after the delay.
        pulse(UTweenAction::DelayTime(delay).then(threeBeats(1.08f, 0.3f, 0.6f)));
        // The default colour stands for no highlight, and such an item only pulses.
        if (highlightColor_ != Color()) {
            playNearbyShine(delay);
        }
        break;
    case CanConsume:
        pulse(threeBeats(1.1f, 0.25f, 0.25f));
        // Starts at once, as the delay is not used in this case, and runs until something takes
        // the widget over.
        playShine({.clip = SHINE_CLIP, .times = ENDLESS, .scale = 0.9f, .speed = 0.7f, .depth = 1});
        break;
    case JustMerged:
        playShine({.clip = SHINE_CLIP, .times = 1, .scale = SHINE_SCALE, .speed = 1.5f}, delay);
        break;
    case JustProduced:
        playShine({.clip = SHINE_CLIP, .times = 1, .scale = SHINE_SCALE * 1.5f, .speed = 1.5f},
                  delay);
        break;
    case OutOfStorage:
        playShine({.clip = STORAGE_CLIP, .times = 5, .scale = SHINE_SCALE}, delay);
        break;
    case BlockedUnlock:
        playShine({.clip = DUST_CLIP, .times = 1, .scale = 1, .depth = 7}, delay);
        break;
    case PendingItemsHighlight:
        playNearbyShine(delay);
        break;
    case ShowCanMerge:
    case HideCanMerge:
        showPossibleMerge(type == ShowCanMerge);
        break;
    }
}

void SimpleItemWidget::pulse(const UTweenAction& action) {
    UTweenManager::of(*this).replaceActions(sprite_, action);
}

void SimpleItemWidget::playNearbyShine(float delay) {
    playShine(
        {.clip = SHINE_CLIP, .times = 2, .scale = SHINE_SCALE * 1.4f, .color = highlightColor_},
        delay);
}

void SimpleItemWidget::showPossibleMerge(bool isPossible) {
    // Stores the new state and compares the old one. A repeated show does not restart the clip,
    // and a hide without a merge shine leaves an idle shine alone.
    if (std::exchange(isMergeShineActive_, isPossible) == isPossible) {
        return;
    }
    if (isPossible) {
        // Goes past playShine, whose check of the flag, already set here, would drop it.
        runShine({.clip = SHINE_CLIP, .times = ENDLESS, .scale = 1, .depth = 50});
    } else {
        shineAnimation_->stop();
        shineAnimation_->setActive(false);
    }
}

// The shine of a possible merge answers the player's hand, so an idle one does not replace it.
void SimpleItemWidget::playShine(const Shine& shine, float delay) {
    // The shine is captured by value, since a delayed start runs after the caller's temporary is
    // gone. The flag is read when the delay ends: a shine asked for earlier but due during a
    // possible merge is dropped, not put off.
    const auto start = [this, shine] {
        if (!isMergeShineActive_) {
            runShine(shine);
        }
    };
    if (delay > 0) {
        UTweenManager::of(*this).delayTime(delay, start);
    } else {
        start();
    }
}

Task<void> SimpleItemWidget::runShine(Shine shine) {
    shineAnimation_->load("board/item_effects");
    shineAnimation_->setActive(true);
    // The widget keeps what the last shine set, so each one sets its colour, scale, depth and
    // speed anew.
    shineAnimation_->setColor(shine.color);
    shineAnimation_->setScale(shine.scale);
    shineAnimation_->setRelativeDepth(shine.depth);
    shineAnimation_->skeleton()->setSpeed(shine.speed);
    // Hides the widget only when play yields true. Otherwise it is left alone, as another shine
    // may be using it by then.
    if (co_await shineAnimation_->play(shine.clip, shine.times)) {
        shineAnimation_->setActive(false);
    }
}
