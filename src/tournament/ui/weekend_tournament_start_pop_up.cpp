/*
 * Announces the new tournament with its remaining time and a play button. The opener connects its
 * listeners in the callback, after init() has set up the title, timer and button.
 */
#include "tournament/ui/weekend_tournament_start_pop_up.h"

#include "core/text/translation.h"
#include "tournament/weekend_tournament_manager.h"

REGISTER_COMPONENT(WeekendTournamentStartPopUp);

void WeekendTournamentStartPopUp::createPopUp(GameScene& scene,
                                              Callback<void(WeekendTournamentStartPopUp&)> callback,
                                              CallbackVoid onDropped) {
    openPopUp<WeekendTournamentStartPopUp>(
        scene, SCENE_NAME,
        [callback](WeekendTournamentStartPopUp& popUp) {
            popUp.init();
            callback(popUp);
        },
        std::move(onDropped));
}

void WeekendTournamentStartPopUp::init() {
    setTitle(Translation::_("Weekend Tournament"));
    timer_->startTimer(WeekendTournamentManager::Instance().tournamentEndTime());
    playButton_->signalOnClick().AddListener(this, [this] {
        // Listeners run before the pop-up starts to hide, so the move to the board is requested
        // first.
        signalOnPlayClick.Invoke();
        hide();
    });
}
