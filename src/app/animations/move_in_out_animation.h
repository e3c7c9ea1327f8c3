#pragma once

#include "framework/subjects/subject_locker.h"
#include "platform/base/callback.h"
#include "platform/scene/component.h"

/// A panel that slides from its `backDestination` to its parent's origin, stays while anybody
/// needs it, and slides back.
class MoveInOutAnimation : public Component {
public:
    /// Holds the panel for the action, if any, and then for `visibleDelayMs`.
    Task<void> startAnimation(Callback<Task<void>()> customAction = {});
    Task<void> moveIn();
    Task<void> moveOut();
    /// Moves it out now if it is being held.
    Task<void> forceHide();

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    /// False when another move cuts it short.
    Task<bool> moveTo(Vec2 position);

    Vec2 backDestination_;
    float animationDuration_ = 0.2f;
    int visibleDelayMs_ = 1000;
    SubjectLocker locker_{this};
    CancellationToken cancellationToken_;
};
