/*
 * Walks the game to the board, tries a move there, goes to the map and back, and ends with a sync.
 * Each walk is a loop that reads the screen afresh and acts on what it finds, until the wanted
 * scene is open and at rest. Known exits and doors are tapped directly, while other pop-ups and
 * tutorials are left to a robot player.
 */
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
/// A lesson may have to be played to its end on the way, or a silent video be waited out.
constexpr std::int64_t PATIENCE_MS = 360'000;

using Controls = std::vector<ScreenContents::Item>;

// The order of the endings outranks that of the controls: a /closeAd listed last still beats a
// /cancel listed first. The result points into the given controls, which must outlive it.
const ScreenContents::Item* findAny(const Controls& controls,
                                    std::initializer_list<std::string_view> pathEndings) {
    for (const std::string_view ending : pathEndings) {
        for (const ScreenContents::Item& control : controls) {
            if (control.path.ends_with(ending)) {
                return &control;
            }
        }
    }
    return nullptr;
}

bool isIn(std::string_view scene) {
    return GameState::at("scene").as<std::string>() == scene;
}

bool isAtRest() {
    return Script::parseCommand("expect at rest").holds(0);
}

bool hasPopUp() {
    return GameScene::activeScene() && !GameScene::activeScene()->popUps().empty();
}

void stepTowards(Driver& driver, RobotPlayer& player, std::string_view scene) {
    const Controls controls = ScreenContents::controls();
    if (const auto* exit = findAny(controls, {"/closeAd", "/cancel", "/confirm", "/skipButton"})) {
        driver.tap(exit->rect.center());
    } else if (hasPopUp() || !GameState::at("tutorial").isNull()) {
        player.takeTurn();
    } else if (const auto* door = findAny(controls, {"/playButton", "/homeButton",
                                                     "/backToMainEpisodeButton", "/tabMain"})) {
        // Inside the wanted scene its doors are left alone, so the walk waits for rest instead of
        // leaving again.
        if (!isIn(scene)) {
            driver.tap(door->rect.center());
        }
    } else if (!controls.empty()) {
        // A part of the story that waits for a tap.
        driver.tap(controls.back().rect.center());
    }
}

void goTo(Driver& driver, std::string_view scene) {
    const std::int64_t deadline = Clock::nowMs() + PATIENCE_MS;
    // One player serves the whole walk because it remembers between turns that it has read a
    // lesson. It acts on a lesson only in a later turn, so a new player for each step would never
    // get past one.
    RobotPlayer player(driver);
    for (driver.wait(PAUSE_BETWEEN_STEPS); !isIn(scene) || !isAtRest();
         driver.wait(PAUSE_BETWEEN_STEPS)) {
        if (Clock::nowMs() > deadline) {
            Driver::fail(fmt::format("there is no way from here to the {} at rest", scene));
        }
        stepTowards(driver, player, scene);
    }
}

/// Tells whether the board changed. One that has no two things to exchange passes.
bool tryToMove(Driver& driver) {
    std::vector<CellInReach> cells = cellsInReach();
    std::erase_if(cells, [](const CellInReach& cell) { return cell.isBlocked; });
    if (!cells.empty()) {
        std::ranges::rotate(cells, cells.begin() + driver.random().range(0, Lists::count(cells)));
    }
    const CellInReach* from = Lists::findIf(cells, [](const auto& cell) { return cell.item; });
    // An empty cell counts as different too: with cells empty, A, A, B, the first A is dragged to
    // the empty one.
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
    // A waiting pop-up may come between the finger and the board, and a booster may be refused.
    constexpr int ATTEMPTS = 8;
    Log::info("[Monkey] looks for the way out");
    // The walk is repeated before each try, so whatever the last drag opened is dealt with first.
    // The body runs only after a refused move, so the eighth refusal fails.
    for (int attempt = 1; goTo(driver, "board"), !tryToMove(driver); ++attempt) {
        if (attempt == ATTEMPTS) {
            Driver::fail("the board takes no move");
        }
    }
    goTo(driver, "map");
    goTo(driver, "board");
    driver.run("sync");
}
