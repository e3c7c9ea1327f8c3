#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/geometry.h"
#include "platform/base/named_enum.h"
#include "platform/scene/component.h"

class SkeletonWidget;
class StateLayout;
class UTweenManager;
class Widget;

NAMED_ENUM(TutorialArrowType, Arrow, Hand, HandInPlace);

/// Points the player at something: a bobbing arrow, a tapping hand, or a hand that holds still so
/// that it can be moved. Its tip is at its own position. The template is `<tutorialArrow>`.
class TutorialArrow : public Component {
public:
    void setType(TutorialArrowType type);
    /// Where the arrow points, in degrees counter-clockwise from the right.
    void setAngle(float degrees);
    /// The length of the arrow.
    void setSize(float size);
    /// Taps once, and then calls back.
    Task<void> playHandAnimation(CallbackVoid callback);
    /// Glides from one place in its parent to the other, again and again.
    void pressAndMove(Vec2 from, Vec2 to);

    TutorialArrowType type() const { return arrowType_; }
    float angle() const { return angle_; }
    /// Where the last `pressAndMove` leads from and to.
    const std::pair<Vec2, Vec2>& glide() const { return glide_; }
    UTweenManager& tween() const;

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void animate();

    Child<StateLayout> states_{this};
    Child<SceneObject> rotate_{this, "rotate"};
    Child<Widget> move_{this, "move"};
    Child<SkeletonWidget> handAnimation_{this, "hand"};
    TutorialArrowType arrowType_ = TutorialArrowType::Arrow;
    std::pair<Vec2, Vec2> glide_;
    float angle_ = 0;
    float animateAmplitude_ = 0.1f;
    bool disableAnimation_ = false;
};
