#pragma once

#include "platform/scene/component.h"

/// Makes its object swell and shrink for ever.
class AnimationPulseBigSmall : public Component {
public:
    void startAnimation();
    /// Also goes back to the natural size.
    void stopAnimation();
    void setMaxScale(float maxScale);

private:
    void configure(const Attributes& attributes) override;
    void onFirstFrame() override;

    float maxScale_ = 1.05f;
    bool isStopped_ = false;
};

/// Makes its object hop from `moveFrom` to `moveTo` and back, for as long as it is active.
class JumpIconAnimation : public Component {
private:
    void configure(const Attributes& attributes) override;
    void onEnabled() override;
    void onDisabled() override;

    Vec2 moveFrom_;
    Vec2 moveTo_{0, 30};
    float stepsDelay_ = 1;
};

/// Turns its object once every four seconds.
class RotateForever : public Component {
private:
    void onFirstFrame() override;
};
