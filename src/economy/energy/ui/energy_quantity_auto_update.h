#pragma once

#include "app/prizes/prize_destination.h"
#include "app/widgets/backward_timer.h"
#include "platform/ui/widgets.h"

/// The energy counter: how much of how much, and the time to the next unit, or else what is left of
/// unlimited energy.
class EnergyQuantityAutoUpdate : public AutoUpdatePrizeDestination {
public:
    void refresh() override;

private:
    void onFirstFrame() override;
    int getCurrentCount() const override;
    void updateDisplay(int count) override;
    void updateTimer();
    void updateEnergyState();

    Child<Label> countLabel_{this, "count"};
    Child<Label> timerLabel_{this, "nextEnergy"};
    Child<BackwardTimer> unlimitedEnergyTimer_{this, "unlimitedEnergyTimer"};
    Child<StateLayout> energyStateLayout_{this};
    Child<StateLayout> timerLayout_{this, "timerPlace"};
    Child<SceneObject> lotteryBadge_{this, "lotteryBadge"};
};
