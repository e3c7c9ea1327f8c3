#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"

/// Announces a tournament that has just begun, and sends the player to the board.
class WeekendTournamentStartPopUp final : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "WeekendTournamentStartPopUp";

    static void createPopUp(GameScene& scene, Callback<void(WeekendTournamentStartPopUp&)> callback,
                            CallbackVoid onDropped);

    void init();

    SignalVoid signalOnPlayClick;

private:
    Child<BackwardTimer> timer_{this, "timer"};
    Child<CandyButton> playButton_{this, "playButton"};
};
