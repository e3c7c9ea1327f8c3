/*
 * Gives the drive scripts two commands: one chooses how downloads behave, and the other opens a
 * general pop-up on the active scene, which must exist.
 */
#include "platform/device/bundles.h"
#include "popups/ui/how_to_play_pop_up.h"
#include "popups/ui/info_pop_up.h"
#include "popups/ui/reward_pop_up.h"
#include "programs/drive/driver.h"
#include "programs/drive/script/phrase.h"

namespace {

void setDownloads(Driver&, const Phrase& phrase) {
    using enum Bundles::Hosting;
    const std::string& mode = phrase.text(0);
    // "none" has no test of its own: it falls through to Installed, so that nothing is left to
    // download.
    Bundles::setHosting(mode == "slow" ? Slow : mode == "fail" ? Failing : Installed);
}

/// For scripts that need some pop-up, whatever the scene offers. The reward is only shown.
void openGeneralPopUp(Driver& driver, const Phrase& phrase) {
    GameScene& scene = *GameScene::activeScene();
    if (phrase.text(0) == "about") {
        InfoPopUp::createPopUp(scene);
    } else if (phrase.text(0) == "reward") {
        RewardPopUp::show(&scene, {{.crystals = 12, .energy = 30, .coins = 100}});
    } else {
        HowToPlayPopUp::create(scene, {}, HowToPlayLayout::Normal);
    }
    // Lets the game run frames with the new pop-up before the script goes on.
    driver.runFrames();
}

const Command COMMANDS[] = {
    {"downloads none|slow|fail", setDownloads, Command::Role::Setting},
    {"open popup about|reward|how-to-play", openGeneralPopUp},
};

} // namespace
