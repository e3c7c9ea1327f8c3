#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/gg_button.h"

/// The map's sticker of a running tournament: its time left, and the way to its leaderboard.
class WeekendTournamentButton : public Component {
public:
    static constexpr const char* TEMPLATE_ID = "EventWeekendTournament";

    /// Made in that event place of the map, and set going.
    static Ref<WeekendTournamentButton> create(SceneObject& place);

    /// Shown again, counting down to the tournament's end.
    void refresh();
    /// The next click is the lesson's.
    void setIsTutorialMode() { isTutorial_ = true; }

    GGButton& button() const { return *button_; }

    SignalVoid signalOnTimeUp;
    SignalVoid signalOnClick;
    SignalVoid signalOnTutorialClick;

private:
    void init();
    void onClick();

    Child<BackwardTimer> timer_{this, "timer"};
    Child<GGButton> button_{this};
    bool isTutorial_ = false;
};
