#pragma once

#include "platform/scene/component.h"

#include <string>

class SkeletonWidget;

/// One piece of a reward on its way to a counter.
class IConsumablePrizeFlyingPiece {
public:
    virtual ~IConsumablePrizeFlyingPiece() = default;

    virtual void onAnimationStarted() = 0;
    virtual void onAnimationFinished() = 0;
    /// What gets moved and tweened.
    virtual SceneObject& gameObject() const = 0;
};

/// A piece that loops its `animationClip` as it flies and plays its `sound` as it lands.
class ConsumablePrizeFlyingPiece : public Component, public IConsumablePrizeFlyingPiece {
public:
    ConsumablePrizeFlyingPiece();

    void onAnimationStarted() override;
    void onAnimationFinished() override;
    SceneObject& gameObject() const override { return sceneObject(); }

private:
    void configure(const Attributes& attributes) override;

    OptionalChild<SkeletonWidget> animationViewer_{this};
    std::string animationClip_;
    std::string sound_;
};

/// A counter as the flight of a reward drives it.
class IConsumableAutoUpdate {
public:
    virtual ~IConsumableAutoUpdate() = default;

    /// Freezes the display until a matching `disableAnimationMode`.
    virtual void enableAnimationMode() = 0;
    virtual void disableAnimationMode() = 0;
    /// Lowers the display by the reward before its pieces fly.
    virtual void subtractCount(int amount) = 0;
    /// Adds the share of a piece that has landed.
    virtual void addCount(int amount) = 0;
    /// Empty when it cannot make one.
    virtual Ref<IConsumablePrizeFlyingPiece> createPrizePiece() = 0;
};

/// The base of a counter that shows the amount of a consumable, except while prizes fly to it: then
/// it counts them in as they land.
class ConsumableAutoUpdate : public Component, public IConsumableAutoUpdate {
public:
    void enableAnimationMode() override;
    void disableAnimationMode() override;
    void subtractCount(int amount) override;
    void addCount(int amount) override;
    Ref<IConsumablePrizeFlyingPiece> createPrizePiece() override;

    /// Reads the amount again, unless the display is frozen.
    void refresh();
    /// Shows that amount, unless the display is frozen. A negative one is kept but not drawn.
    void updateCount(int count);
    void refreshDisplay() { updateDisplay(displayedCount); }
    void showPulseAnimation();

    /// -1 until something is shown.
    int displayedCount = -1;
    /// In custom mode: what was last given to `subtractCount`.
    int subtractCustom = 0;
    /// Custom mode: the derived counter works out its display from the amounts it is handed.
    bool customCalculation = false;

protected:
    virtual LayoutTemplate flyingPrizeTemplate() const = 0;
    virtual int getCurrentCount() const = 0;
    virtual void updateDisplay(int newCount) = 0;
    void onFirstFrame() override { refresh(); }

private:
    /// What pulses; without one, the counter itself.
    OptionalChild<SceneObject> tweenNode_{this, "pulse"};
    int animationModeRequests_ = 0;
};
