#pragma once

#include "app/prizes/prize_destination.h"
#include "platform/ui/widgets.h"

/// The experience counter: the player's level, and a bar that fills towards the next.
class ExperienceAutoUpdate : public AutoUpdatePrizeDestination {
private:
    void onFirstFrame() override;
    int getCurrentCount() const override;
    void updateDisplay(int count) override;
    void showLevel(int level);

    Child<Label> levelsCountLabel_{this, "level"};
    Child<ProgressBar> progressBar_{this};
    /// The furthest that the bar was sent. It does not dip while experience is in flight.
    float maxExperienceValue_ = 0;
};
