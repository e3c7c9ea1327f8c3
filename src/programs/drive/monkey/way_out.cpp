#include "programs/drive/monkey/way_out.h"

#include "app/scenes/pop_up.h"
#include "platform/base/clock.h"
#include "platform/base/lists.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/monkey/board_reach.h"
#include "programs/drive/player/robot_player.h"
#include "programs/drive/screen_contents.h"
#include "programs/drive/script/script.h"

namespace {

constexpr std::int64_t PAUSE_BETWEEN_STEPS = 300;
/// A lesson may have to be played to its end on the way.
constexpr std::int64_t PATIENCE_MS = 300'000;

bool tapIfReachable(Driver& driver, std::string_view name) {
    for (const ScreenContents::Item& control : ScreenContents::controls()) {
        if (control.path.ends_with(fmt::format("/{}", name))) {
            driver.tap(control.rect.center());
            return true;
        }
    }
    return false;
}

bool isIn(std::string_view scene) {
    return GameState::at("scene").as<std::string>() == scene;
}

bool isAtRest() {
    return Script::parseCommand("expect at rest").holds(0);
}

/// Leaves what lies over the scene; tells whether there was anything.
bool leaveOverlay(Driver& driver) {
    if (tapIfReachable(driver, "closeAd") || tapIfReachable(driver, "sheet/cancel") ||
        tapIfReachable(driver, "sheet/confirm") || tapIfReachable(driver, "skipButton")) {
        return true;
    }
    const GameScene* scene = GameScene::activeScene();
    if (GameState::at("tutorial").isNull() && (!scene || scene->popUps().empty())) {
        return false;
    }
    RobotPlayer(driver).takeTurn();
    return true;
}

/// `button` is what leads there from the other scene.
void goTo(Driver& driver, std::string_view scene, std::string_view button) {
    const std::int64_t deadline = Clock::nowMs() + PATIENCE_MS;
    for (driver.wait(PAUSE_BETWEEN_STEPS); !(isIn(scene) && isAtRest());
         driver.wait(PAUSE_BETWEEN_STEPS)) {
        if (Clock::nowMs() > deadline) {
            Driver::fail(fmt::format("there is no way from here to the {} at rest", scene));
        }
        if (!leaveOverlay(driver) && !isIn(scene)) {
            tapIfReachable(driver, button) || tapIfReachable(driver, "continueButton") ||
                tapIfReachable(driver, "tabMain") || tapIfReachable(driver, "tabRoom");
        }
    }
}

/// Tells whether the board changed. One that has no two things to exchange passes.
bool tryToMove(Driver& driver) {
    std::vector<CellInReach> cells = cellsInReach();
    std::erase_if(cells, [](const CellInReach& cell) { return cell.isBlocked; });
    const CellInReach* from = Lists::findIf(cells, [](const auto& cell) { return cell.item; });
    const CellInReach* to =
        from ? Lists::findIf(cells, [&](const auto& cell) { return cell.item != from->item; })
             : nullptr;
    if (!to) {
        return true;
    }
    const JSONType before = GameState::at("board");
    driver.drag(from->position, to->position);
    return GameState::at("board") != before;
}

} // namespace

void proveWayOut(Driver& driver) {
    // A pop-up that was waiting for its turn may come between the finger and the board.
    constexpr int ATTEMPTS = 3;
    Log::info("[Monkey] looks for the way out");
    for (int attempt = 1; goTo(driver, "board", "playButton"), !tryToMove(driver); ++attempt) {
        if (attempt == ATTEMPTS) {
            Driver::fail("the board takes no move");
        }
    }
    goTo(driver, "map", "homeButton");
    goTo(driver, "board", "playButton");
    driver.run("sync");
}
