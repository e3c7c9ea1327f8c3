#include "programs/drive/driver.h"
#include "programs/drive/player/robot_player.h"
#include "programs/drive/script/phrase.h"

namespace {

void playUntil(Driver& driver, const Phrase& phrase) {
    RobotPlayer player(driver);
    while (!phrase.holds(0)) {
        player.takeTurn();
    }
}

const Command PLAY{"play until CONDITION", playUntil};

} // namespace
