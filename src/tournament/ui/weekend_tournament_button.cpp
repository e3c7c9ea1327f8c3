/*
 * Runs the map's sticker for the tournament. create() builds it from a shared template and init()
 * wires its timer and button to the signals that its owner listens to. When the tournament
 * finishes the sticker is only deactivated, so refresh() can show it again without subscribing
 * twice.
 */
#include "tournament/ui/weekend_tournament_button.h"

#include "app/icons/global_icon_storage.h"
#include "tournament/weekend_tournament_manager.h"

REGISTER_COMPONENT(WeekendTournamentButton);

Ref<WeekendTournamentButton> WeekendTournamentButton::create(SceneObject& place) {
    const TemplateStorage& stickers = GlobalIconStorage::Instance().mergeEventButtons;
    const Ref<WeekendTournamentButton> sticker =
        stickers.getExtensionTemplateObject(TEMPLATE_ID).create<WeekendTournamentButton>(place);
    // The template may yield no sticker, in which case the caller gets null.
    if (sticker) {
        sticker->init();
    }
    return sticker;
}

void WeekendTournamentButton::init() {
    timer_->startTimer(WeekendTournamentManager::Instance().tournamentEndTime());
    button_->signalOnClick().AddListener(this, [this] { onClick(); });
    timer_->signalOnTimeUp.AddListener(this, [this] { signalOnTimeUp.Invoke(); });
    WeekendTournamentManager::Instance().signalOnTournamentFinished.subscribe(
        this, [this] { sceneObject().setActive(false); });
}

void WeekendTournamentButton::refresh() {
    sceneObject().setActive(true);
    timer_->startTimer(WeekendTournamentManager::Instance().tournamentEndTime());
}

void WeekendTournamentButton::onClick() {
    // The flag is cleared by the first click, so the lesson gets exactly one and the next goes to
    // signalOnClick.
    if (isTutorial_) {
        isTutorial_ = false;
        signalOnTutorialClick.Invoke();
        return;
    }
    signalOnClick.Invoke();
}
