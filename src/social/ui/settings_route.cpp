/*
 * Moves the player between the settings and their pages. Opening a page hides the settings, and
 * each page is given startRoute to call at its end, which creates the settings pop-up anew.
 * Nothing is kept between the steps: every function looks up the active scene when it runs.
 */
#include "social/ui/settings_route.h"

#include "app/loading/load_game.h"
#include "popups/ui/how_to_play_pop_up.h"
#include "popups/ui/info_pop_up.h"
#include "popups/ui/language_setting_pop_up.h"
#include "social/ui/profile/edit_profile_pop_up.h"
#include "social/ui/settings_pop_up.h"

namespace {

void showInfoPopUp() {
    InfoPopUp::createPopUp(*GameScene::activeScene(), [](InfoPopUp& info) {
        // Listens on the pop-up being closed, with the pop-up itself as the listener's owner.
        info.signalOnClose.AddListener(&info, SettingsRoute::startRoute);
    });
}

void showHowToPlayPopUp() {
    HowToPlayPopUp::create(*GameScene::activeScene(), SettingsRoute::startRoute,
                           HowToPlayLayout::Normal);
}

} // namespace

// Public because the name and avatar pop-ups also use it as their return callback, which makes the
// way back two steps: to the profile, then to the settings.
void SettingsRoute::openEditPopUp() {
    EditProfilePopUp::createPopUp(*GameScene::activeScene(), [](EditProfilePopUp& profile) {
        profile.signalOnClose.AddListener(&profile, SettingsRoute::startRoute);
    });
}

void SettingsRoute::openLanguagePopUp() {
    LanguageSettingPopUp::createPopUp(*GameScene::activeScene(), SettingsRoute::startRoute);
}

void SettingsRoute::startRoute() {
    // A log-in or a page that ends while the game loads again would open it over the loading
    // screen, with no manager to be asked.
    if (LoadGame::isReloading()) {
        return;
    }
    SettingsPopUp::createPopUp(*GameScene::activeScene(), [](SettingsPopUp& settings) {
        const auto leadsTo = [&settings](SignalVoid& signal, void (*showPage)()) {
            // The page is opened first and the settings hidden after it. The listener belongs to
            // settings, the same object that it captures by reference.
            signal.AddListener(&settings, [&settings, showPage] {
                showPage();
                settings.hide();
            });
        };
        leadsTo(settings.signalInfoButtonClick, showInfoPopUp);
        leadsTo(settings.signalHowToPlayButtonClick, showHowToPlayPopUp);
        leadsTo(settings.signalEditButtonClick, SettingsRoute::openEditPopUp);
        leadsTo(settings.signalLanguageButtonClick, SettingsRoute::openLanguagePopUp);
    });
}
