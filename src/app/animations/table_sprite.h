#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/ui/skeleton_widget.h"
#include "platform/ui/sprite_widget.h"

/// What a `TableSprite` shows: a skeleton if one is named, and otherwise a still picture.
struct FeatureSprite {
    bool isAnimation() const { return !skeletonAnimation.empty(); }
    bool operator==(const FeatureSprite&) const = default;

    Ref<Sprite> sprite;
    std::string skeletonAnimation;
};

/// One thing on a board-like surface, sorted by its row: a `<tableSprite>`. It keeps its size and
/// depth when it changes between a picture and an animation.
class TableSprite : public Component {
public:
    static constexpr int DEPTH_OF_A_ROW = 1000;

    const FeatureSprite& spriteName() const { return activeSpriteName_; }
    void setSpriteName(const FeatureSprite& feature);
    void setDepth(int depth);
    void setDepthRowId(int row);
    void setSize(Vec2 size) { widget_->setSize(size); }
    /// The rotation that it rests at, in degrees.
    int originalRotation() const { return originalRotation_; }
    void setOriginalRotation(int degrees);
    void setFixedAspect(bool isFixed);
    void removeFromTable() { sceneObject().destroy(); }

    Widget& widget() const { return *widget_; }
    SpriteWidget& sprite() const { return *sprite_; }
    SkeletonWidget& skeleton() const { return *skeleton_; }

private:
    void updateDepth() { widget_->setDepth(activeDepth_ + depthRowId_ * DEPTH_OF_A_ROW); }

    Child<Widget> widget_{this};
    Child<SpriteWidget> sprite_{this};
    Child<SkeletonWidget> skeleton_{this};
    FeatureSprite activeSpriteName_;
    int activeDepth_ = 0;
    int depthRowId_ = 0;
    int originalRotation_ = 0;
};

enum class AnimationMode { PlayClipOnce = 1, PlayClipInfinite };

namespace AnimationUtils {

/// Empty, with an error, when the parent or the template is missing.
Ref<TableSprite> createBasicOptimized(const FeatureSprite& feature, SceneObject* parent,
                                      const LayoutTemplate& tableSprite, int depth);

/// Calls back when the clip has played once, at once if there is no such clip, and never if it
/// plays for ever.
Task<void> playAnimationForSprite(Ref<TableSprite> tableSprite, std::string clip,
                                  AnimationMode mode, CallbackVoid callback = {});
void playAnimation(TableSprite& tableSprite, Vec2 position, Vec2 size, AnimationMode mode,
                   std::string clip, CallbackVoid callback = {});

} // namespace AnimationUtils

/// Shakes the objects that its setting `shakeNodes` names, or wobbles one sprite.
class TableShakingAnimation : public Component {
public:
    /// Ignored while the last shake is dying down.
    void startShaking();
    /// For ever if `times` is below 1.
    void showShakingAnimationOfSomeFruits(TableSprite& tableSprite, float durationSide,
                                          float durationOriginal, int times);

private:
    void configure(const Attributes& attributes) override;
    void shakeNodeAnimation(SceneObject& node);

    std::vector<std::string> shakeNodes_;
    bool isShakingActive_ = false;
};
