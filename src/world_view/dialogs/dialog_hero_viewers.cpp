/*
 * Draws a dialog's hero in two interchangeable ways, as a skeleton figure or as a picture, with
 * the same growth, tint and loss of colour for her role. The figure has a longer life to manage:
 * `initSkeletonHero` creates and frames it, `showHero` starts its entrance and emotion, and
 * `hideAndDestroyHero` removes it. Two cancellation sources keep entrance and emotion apart, so
 * that stopping the tweens of a figure does not cut off an emotion already playing.
 */
#include "world_view/dialogs/dialog_hero_viewers.h"

#include "core/tween/custom_action.h"
#include "core/tween/tween_manager.h"
#include "core/tween/ui_kit_tween.h"
#include "platform/base/main_loop.h"
#include "platform/skeleton/skeleton.h"
#include "world/hero/hero_definition.h"
#include "world_view/hero/hero_controller.h"
#include "world_view/hero/hero_world_viewer.h"
#include "world_view/map/world_renderer.h"

REGISTER_COMPONENT(DialogHeroSkeletonViewer);
REGISTER_COMPONENT(DialogHeroSpriteViewer);

namespace {

constexpr float LISTENER_SCALE = 0.8f;
constexpr float GROW_SECONDS = 0.15f;
constexpr float TINT_SECONDS = 0.3f;
constexpr float SHRINK_SECONDS = 0.1f;

// The scale is absolute, so the same action grows a hero from the 0 left by hiding and moves her
// between 1 and 0.8 when her role changes.
UTweenAction growTo(DialogRole role) {
    return UTweenAction::ScaleTo(GROW_SECONDS, role == DialogRole::Speaker ? 1 : LISTENER_SCALE);
}

const UCustomAction<SkeletonWidget, float> FigureSaturationTo("SkeletonWidget",
                                                              &SkeletonWidget::saturation,
                                                              &SkeletonWidget::setSaturation);
const UCustomAction<SpriteWidget, float>
    PictureSaturationTo("SpriteWidget", &SpriteWidget::saturation, &SpriteWidget::setSaturation);

UTweenAction tintTo(DialogRole role) {
    const float grey = greyLevelOf(role);
    return UiKitTween::ColorTo.createAction(TINT_SECONDS, {grey, grey, grey});
}

} // namespace

DialogHeroSkeletonViewer::DialogHeroSkeletonViewer() = default;
DialogHeroSkeletonViewer::~DialogHeroSkeletonViewer() = default;

void DialogHeroSkeletonViewer::setWorldRenderer(WorldRenderer& worldRenderer) {
    worldRenderer_ = &worldRenderer;
}

void DialogHeroSkeletonViewer::initSkeletonHero(const Ref<HeroDefinition>& hero) {
    // The old figure goes even when the new hero is null, which leaves the viewer empty.
    destroyCurrentSkeletonHero();
    if (!hero) {
        return;
    }
    // Only the main hero takes over the state she has in the world, and only if a renderer was
    // set. Anyone else starts from a default state.
    const bool wearsProgress = hero->episodeHeroType == EpisodeHeroType::MainHero && worldRenderer_;
    heroController_ = instantiate<HeroController>("skeletonHero", *skeletonHolder_);
    heroController_->init(hero,
                          wearsProgress ? worldRenderer_->heroViewer().heroController().heroState()
                                        : HeroState(),
                          {hero->dialogIdleAnimation});
    placeHero(*hero);
}

void DialogHeroSkeletonViewer::placeHero(const HeroDefinition& hero) {
    const bool isFlipped = shouldFlipHero(hero);
    Rect zone = hero.renderingInfo.dialogZone;
    if (isFlipped) {
        // Mirrors the zone about x = 0 to follow the mirrored figure. A zone from 10 to 50 has its
        // centre at 30, moves by -60 and ends up from -50 to -10.
        zone = zone.moved({-2 * zone.center().x, 0});
    }
    heroController_->frame(zone, skeletonHolder_->rect());
    heroController_->skeletonWidget().skeleton()->setMirrored(isFlipped);
}

// Makes heroes face the middle of the dialog: one who looks left is flipped on the left side, one
// who looks right is flipped on the right side, and the other two cases stay as drawn.
bool DialogHeroSkeletonViewer::shouldFlipHero(const HeroDefinition& hero) const {
    return (heroPosition_ == HeroPosition::Left) == (hero.lookDirection == HeroLookDirection::Left);
}

Task<void> DialogHeroSkeletonViewer::showHero(DialogRole role,
                                              HeroTransitionAnimation heroAnimation) {
    // `stopHero` cancels this source, so each entrance needs a fresh one.
    entrance_ = {};
    const CancellationToken token = entrance_.token();
    // A new figure takes these frames to find its pose.
    co_await nextFrame(token);
    co_await nextFrame(token);
    // Not awaited, so the figure grows and brightens while the emotion plays.
    playHeroAnimation(heroAnimation);
    // The scale belongs to the holder, which outlives the heroes, while tint and saturation belong
    // to the figure. `stopHero` therefore has to stop actions on both.
    UTweenManager::of(*this).runAction(skeletonHolder_, growTo(role));
    UTweenManager::of(*this).runAction(figure(), tintTo(role));
    UTweenManager::of(*this).runAction(
        figure(), FigureSaturationTo.createAction(TINT_SECONDS, saturationOf(role)));
}

Task<void> DialogHeroSkeletonViewer::hideHero() {
    return UTweenManager::of(*this).runActionAndWait(skeletonHolder_,
                                                     UTweenAction::ScaleTo(SHRINK_SECONDS, 0));
}

Task<void> DialogHeroSkeletonViewer::hideAndDestroyHero() {
    // The figure must last until the shrink is over, or it would vanish at full size.
    co_await hideHero();
    destroyCurrentSkeletonHero();
}

void DialogHeroSkeletonViewer::stopHero() {
    entrance_.cancel();
    UTweenManager::of(*this).stopAllActions(skeletonHolder_);
    UTweenManager::of(*this).stopAllActions(figure());
}

SkeletonWidget* DialogHeroSkeletonViewer::figure() const {
    return heroController_ ? &heroController_->skeletonWidget() : nullptr;
}

void DialogHeroSkeletonViewer::onDestroyed() {
    entrance_.cancel();
    emotion_.cancel();
}

void DialogHeroSkeletonViewer::destroyCurrentSkeletonHero() {
    // The emotion is cancelled while its controller still exists. The flag is reset because it
    // describes the figure that is going, not the next one.
    emotion_.cancel();
    isHeroEmotionRunning_ = false;
    if (const Ref<HeroController> hero = std::exchange(heroController_, nullptr)) {
        hero->sceneObject().destroy();
    }
}

Task<void> DialogHeroSkeletonViewer::playHeroAnimation(HeroTransitionAnimation heroAnimation) {
    // The fresh source is in place before the old one is cancelled. The earlier call holds a token
    // of the old source, so it sees the cancellation and leaves the new emotion's flag alone.
    std::exchange(emotion_, {}).cancel();
    if (!heroController_) {
        co_return;
    }
    // A cancelled emotion leaves the idle loop stopped, and the next may have no clip to follow it.
    if (std::exchange(isHeroEmotionRunning_, false)) {
        heroController_->setIdleAnimations({heroController_->heroDefinition()->dialogIdleAnimation},
                                           true);
    }
    if (heroAnimation == HeroTransitionAnimation::None) {
        co_return;
    }
    const CancellationToken token = emotion_.token();
    isHeroEmotionRunning_ = true;
    co_await heroController_->playSingleAnimation(heroAnimation, token);
    // After a cancellation the flag stays set on purpose: it tells the next call to restart the
    // idle loop.
    if (!token.isCancelled()) {
        isHeroEmotionRunning_ = false;
    }
}

void DialogHeroSpriteViewer::initViewer(HeroPosition heroPosition) {
    // A picture is flipped by its side alone; unlike a figure, it does not consult the hero's look
    // direction.
    sprite_->setFlipX(heroPosition == HeroPosition::Left);
}

void DialogHeroSpriteViewer::showHero(DialogRole role) {
    // The three actions run side by side on one widget, and `stopHero` ends them together.
    UTweenManager::of(*this).runAction(sprite_, growTo(role));
    UTweenManager::of(*this).runAction(sprite_, tintTo(role));
    UTweenManager::of(*this).runAction(
        sprite_, PictureSaturationTo.createAction(TINT_SECONDS, saturationOf(role)));
}

void DialogHeroSpriteViewer::hideHero() {
    UTweenManager::of(*this).runAction(sprite_, UTweenAction::ScaleTo(SHRINK_SECONDS, 0));
}

void DialogHeroSpriteViewer::stopHero() {
    UTweenManager::of(*this).stopAllActions(sprite_);
}
