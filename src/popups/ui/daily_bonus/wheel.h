#pragma once

#include "core/callbacks/signal.h"
#include "economy/daily_bonus/daily_bonus_rewards.h"
#include "platform/ui/widgets.h"

/// The prize wheel. The player can turn it by hand, and it spins once, to the sector it is told.
/// Its icons are named after their sectors, which lie clockwise from the top.
class Wheel : public Component {
public:
    /// The sector under the pointer when the disc has that rotation, and back.
    static DailyBonusSector getSector(float degrees);
    static float getSectorCenter(DailyBonusSector sector);

    DailyBonusSector sectorUnderPointer() const { return getSector(disc_->rotation()); }

    /// Spins on in the direction in which it last turned. Ends when the prize has been shown off,
    /// or when the spin failed, which is logged: the prize is granted before it, and is shown
    /// after.
    Task<void> startWheelAnimation(DailyBonusSector category);
    void hideWheel();
    void setClickable(bool isClickable);

    /// Its button was tapped, or it was flicked.
    SignalVoid signalOnWheelClick;

private:
    void onCreated() override;
    void onUpdate() override;
    void onPress(const Pointer& pointer);
    void onDrag(const Pointer& pointer);
    void onRelease();
    void kickPointer();
    Task<void> spin(DailyBonusSector category);

    Child<Widget> touchArea_{this, "touchArea"};
    Child<Widget> disc_{this, "disc"};
    Child<Widget> pointer_{this, "pointer"};
    Child<Button> spinnerButton_{this, "spinnerButton"};

    /// Whether the pointer ticks: during a drag and during the spin.
    bool isTurning_ = false;
    bool hasStarted_ = false;
    bool isClickable_ = true;
    float previousAngle_ = 0;
    /// 1 is anticlockwise.
    int direction_ = -1;
    /// Degrees a second.
    float speed_ = 0;
    int lastSector_ = 0;
    /// From the centre, while a finger is down.
    std::optional<Vec2> touchPosition_;
};
