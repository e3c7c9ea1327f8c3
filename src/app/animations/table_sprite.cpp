/*
 * Shows a table item as either a picture or a skeleton, plays clips on it and shakes or wobbles
 * things around it. A TableSprite works out its depth from two stored parts, so they can be set in
 * either order. createBasicOptimized builds one from a template, and playAnimation sizes and
 * places it before starting the clip. TableShakingAnimation moves named nodes around their current
 * position, but wobbles a sprite around its stored rotation.
 */
#include "app/animations/table_sprite.h"

#include "core/tween/tween_manager.h"
#include "platform/base/log.h"
#include "platform/base/random.h"

REGISTER_COMPONENT(TableSprite);
REGISTER_COMPONENT(TableShakingAnimation);

namespace {

constexpr float SHAKING_DURATION = 1;
constexpr int SHAKING_TIMES = 12;
constexpr float ONE_SHAKE_TIME = SHAKING_DURATION / SHAKING_TIMES;
constexpr float MAX_SHAKING_DIFFERENCE = 15;
constexpr float SHAKING_COOL_DOWN = 1.5f;
constexpr float WOBBLE_DEGREES = 7;

UTweenAction getShakeAction(float durationSide, float durationOriginal,
                            const TableSprite& tableSprite) {
    // Swings around the stored rotation: at 90 degrees it goes to 83, then 97, then back to 90.
    const auto rest = static_cast<float>(tableSprite.originalRotation());
    return UTweenAction::RotateTo(durationSide, rest - WOBBLE_DEGREES)
        .then(UTweenAction::RotateTo(durationSide, rest + WOBBLE_DEGREES))
        .then(UTweenAction::RotateTo(durationOriginal, rest));
}

} // namespace

void TableSprite::setSpriteName(const FeatureSprite& feature) {
    // Stores the new feature and compares the old one in one step, so that giving the same feature
    // again doesn't reload the skeleton. An empty feature given first equals the initial one and
    // changes nothing.
    if (std::exchange(activeSpriteName_, feature) == feature) {
        return;
    }
    // Both children are set each time, so the hidden one doesn't keep the previous feature's
    // content.
    sprite_->setActive(!feature.isAnimation());
    sprite_->setSprite(feature.sprite);
    skeleton_->setActive(feature.isAnimation());
    skeleton_->load(feature.skeletonAnimation);
    if (feature.isAnimation()) {
        sceneObject().setName(feature.skeletonAnimation);
    } else if (feature.sprite) {
        sceneObject().setName(feature.sprite->name());
    }
}

void TableSprite::setDepth(int depth) {
    activeDepth_ = depth;
    // Depth 5 in row 3 gives 5 + 3 * 1000 = 3005. Depths within a row have to stay below 1000, or
    // the item sorts among those of the next row.
    updateDepth();
}

void TableSprite::setDepthRowId(int row) {
    depthRowId_ = row;
    updateDepth();
}

void TableSprite::setOriginalRotation(int degrees) {
    originalRotation_ = degrees;
    sceneObject().setRotation(static_cast<float>(degrees));
}

void TableSprite::setFixedAspect(bool isFixed) {
    sprite_->setFit(isFixed ? SpriteWidget::Fit::Contain : SpriteWidget::Fit::Stretch);
}

Ref<TableSprite> AnimationUtils::createBasicOptimized(const FeatureSprite& feature,
                                                      SceneObject* parent,
                                                      const LayoutTemplate& tableSprite,
                                                      int depth) {
    if (!parent) {
        Log::error("[Caught] parent is null");
        return {};
    }
    if (!tableSprite) {
        Log::error("[Caught] the table sprite's template is missing");
        return {};
    }
    const Ref<TableSprite> created = tableSprite.create<TableSprite>(*parent);
    created->setSpriteName(feature);
    created->setDepth(depth);
    return created;
}

// The reference and the clip name are taken by value because the coroutine still needs them after
// the caller has gone on.
Task<void> AnimationUtils::playAnimationForSprite(Ref<TableSprite> tableSprite, std::string clip,
                                                  AnimationMode mode, CallbackVoid callback) {
    SkeletonWidget& skeleton = tableSprite->skeleton();
    if (!skeleton.hasClip(clip)) {
        callback();
    } else if (mode == AnimationMode::PlayClipInfinite) {
        skeleton.loop(clip);
    } else if (co_await skeleton.play(clip)) {
        callback();
    }
}

void AnimationUtils::playAnimation(TableSprite& tableSprite, Vec2 position, Vec2 size,
                                   AnimationMode mode, std::string clip, CallbackVoid callback) {
    tableSprite.setSize(size);
    tableSprite.sceneObject().setPosition(position);
    // The task isn't awaited here, so the callback is what tells the caller that the clip has
    // ended.
    playAnimationForSprite(&tableSprite, std::move(clip), mode, std::move(callback));
}

void TableShakingAnimation::configure(const Attributes& attributes) {
    attributes.read("shakeNodes", shakeNodes_);
}

void TableShakingAnimation::startShaking() {
    if (std::exchange(isShakingActive_, true)) {
        return;
    }
    for (const std::string& name : shakeNodes_) {
        // Names that match no object are skipped.
        if (SceneObject* node = sceneObject().find(name)) {
            shakeNodeAnimation(*node);
        }
    }
    UTweenManager::of(*this).delayTime(SHAKING_COOL_DOWN, [this] { isShakingActive_ = false; });
}

void TableShakingAnimation::shakeNodeAnimation(SceneObject& node) {
    UTweenManager& tween = UTweenManager::of(*this);
    // Read while the node is still. A shake begun during another would take a displaced point for
    // the resting place and leave the node there, which the flag in startShaking prevents.
    const Vec2 rest = node.position();
    UTweenAction shake = UTweenAction::MoveTo(ONE_SHAKE_TIME, rest);
    for (int i = 0; i < SHAKING_TIMES; ++i) {
        // The reach shrinks with every step: 15 at i = 0, 7.5 at i = 6 and 1.25 at i = 11, so the
        // shake fades out before the last move to rest.
        const float reach = MAX_SHAKING_DIFFERENCE * (1 - static_cast<float>(i) / SHAKING_TIMES);
        const Vec2 offset{Random::shared().range(-reach, reach),
                          Random::shared().range(-reach, reach)};
        shake.Add(UTweenAction::MoveTo(ONE_SHAKE_TIME, rest + offset));
    }
    tween.replaceActions(node, UTweenAction::Field::Position,
                         shake.then(UTweenAction::MoveTo(ONE_SHAKE_TIME, rest)));
}

void TableShakingAnimation::showShakingAnimationOfSomeFruits(TableSprite& tableSprite,
                                                             float durationSide,
                                                             float durationOriginal, int times) {
    const UTweenAction wobble = getShakeAction(durationSide, durationOriginal, tableSprite);
    UTweenManager& tween = UTweenManager::of(*this);
    // Replaces a wobble already running; the new one still centres on the stored rotation, not on
    // the angle reached so far.
    tween.replaceActions(tableSprite, UTweenAction::Field::Rotation,
                         times < 1 ? UTweenAction::RepeatForever(wobble)
                                   : UTweenAction::Repeat(wobble, times));
}
