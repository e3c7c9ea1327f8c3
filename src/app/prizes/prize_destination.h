#pragma once

#include "app/widgets/gg_button.h"
#include "framework/ui/prize_contract.h"
#include "platform/base/weak.h"

/// A widget that prizes fly to, and that can be lifted above the pop-ups meanwhile.
class PrizeDestination : public Component, public IPrizeDestination {
public:
    /// The nearest button on or below it, or null.
    GGButton* ggButton() const { return ggButton_.get(); }
    ITesselButton* button() const override { return ggButton(); }
    /// Its own object, unless another was set.
    SceneObject& destination() const override;
    void setDestination(SceneObject& destination) { destination_ = &destination; }

    bool isRequested() const override { return static_cast<bool>(stand_); }
    /// Lifts it until the lock ends. No lock when it is lifted already or cannot be.
    SubjectLocker::Lock requestDestination(const SubjectContextRef& lockingContext) override;

protected:
    virtual bool canRequestDestination() const = 0;

private:
    void liftTo(SceneObject& topPanel);
    void releaseDestination();

    OptionalChild<GGButton> ggButton_{this};
    Ref<SceneObject> destination_;
    SubjectLocker requestLocker_{this};
    /// While it is lifted: what keeps its place below, and what it stands on above.
    Weak<Widget> placeholder_;
    Weak<Widget> stand_;
};

/// A counter that follows a balance, except while prizes fly: then it counts them in as they land.
/// A derived class passes each change of its balance to `updateCount`.
class AutoUpdatePrizeDestination : public PrizeDestination, public IAutoUpdateWidget {
public:
    bool isAnimationMode() const override { return animationLocker_.isBlocked(); }
    SubjectLocker::Lock enableAnimationMode(const SubjectContextRef& context) override;
    void subtractCount(int amount) override;
    void addCount(int amount) override;

    /// Shows that count in the next frame, unless it is then in animation mode.
    void updateCount(int count);
    /// The same with the real balance.
    virtual void refresh();
    /// -1 until something is shown.
    int displayedCount() const { return displayedCount_; }

protected:
    virtual int getCurrentCount() const = 0;
    virtual void updateDisplay(int count) = 0;

    bool canRequestDestination() const override { return true; }
    void onFirstFrame() override;

private:
    void update(int count);
    void showPulseAnimation();

    SubjectLocker animationLocker_{this};
    int displayedCount_ = -1;
};
