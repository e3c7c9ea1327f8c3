#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/gg_button.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "platform/ui/widgets.h"

/// Shows the player's level, the way to the next, and what that will bring.
class ExperiencePopUp : public PopUp {
private:
    void onFirstFrame() override;

    Child<Label> levelLabel_{this, "levelLabel"};
    Child<ProgressBar> experienceProgressBar_{this};
    Child<Label> progressLabel_{this, "experienceBar/label"};
    Child<Label> centerText_{this, "centerText"};
    Child<PrizeViewersHolder> prizeHolder_{this};
    Child<StateLayout> states_{this};
};

/// Celebrates a new level, and performs the level-up once its rewards have flown.
class ExperienceUpgradePopUp : public PopUp {
private:
    void onFirstFrame() override;
    bool tryToClose() override { return !isAnimationStarted_; }
    Task<void> onClick();

    Child<Label> levelLabel_{this, "levelLabel"};
    Child<GGButton> levelUpButton_{this, "levelUpButton"};
    Child<PrizeViewersHolder> prizeHolder_{this};
    bool isAnimationStarted_ = false;
};
