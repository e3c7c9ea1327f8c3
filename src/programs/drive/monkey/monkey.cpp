/*
 * Plays at random by drawing one weighted prank at a time and carrying it out through the driver.
 * Before the draw it takes stock of the board's cells, which the board pranks then share; without
 * cells those pranks get no weight. Controls are chosen by how seldom they were tried, a count
 * that lasts for the Monkey's whole life. All chance comes from the driver's generator, so an
 * added or removed draw changes everything that follows.
 */
#include "programs/drive/monkey/monkey.h"

#include "app/scenes/pop_up.h"
#include "platform/base/lists.h"
#include "platform/device/application.h"
#include "platform/device/http.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/player/robot_player.h"
#include "programs/drive/screen_contents.h"

#include <array>

namespace {

using enum InputEvent::Type;

constexpr std::string_view RESET_POP_UP = "ResetProgressConfirmationPopUp";

/// The index of one of the weights, each as likely as it is large.
size_t pickWeighted(Random& random, const std::vector<float>& weights) {
    float total = 0;
    for (const float weight : weights) {
        total += weight;
    }
    size_t index = 0;
    // Walks along the weights until the roll is used up. With weights 60, 10 and 30 and a value of
    // 0.65, the roll is 65, then 5, then -5, which picks index 1. The loop stops at the last index
    // even if rounding leaves something over. The weights must not be empty, as the result is used
    // as an index.
    for (float roll = random.value() * total; index + 1 < weights.size(); ++index) {
        if (roll -= weights[index]; roll < 0) {
            break;
        }
    }
    return index;
}

bool isAskedToReset() {
    const GameScene* scene = GameScene::activeScene();
    // Without an active scene there is nobody to ask, and the answer is false.
    return scene && Lists::findIf(scene->popUps(), [](const Ref<PopUp>& popUp) {
               return popUp->sceneObject().root().name() == RESET_POP_UP;
           });
}

bool isBoardUncovered() {
    // A pop-up over the board would catch the touches meant for its cells.
    return GameScene::activeScene() && GameScene::activeScene()->popUps().empty();
}

} // namespace

Monkey::Monkey(Driver& driver) : driver_(driver), random_(driver.random()) {}

std::span<const Monkey::Prank> Monkey::pranks() {
    // Static, so that the span returned stays valid. The weights are relative: the pranks that
    // need no board add up to 155 and those that need it to 240, so on an open board about 61 in
    // 100 pranks are moves there.
    static constexpr Prank ALL[] = {
        {60, "taps a control", &Monkey::tapControl},
        {10, "taps anywhere", &Monkey::tapAnywhere},
        {10, "taps twice", &Monkey::doubleTap},
        {10, "mashes", &Monkey::mash},
        {10, "swipes", &Monkey::swipe},
        {3, "turns the wheel", &Monkey::turnWheel},
        {1, "types", &Monkey::typeText},
        {8, "presses back", &Monkey::pressBack},
        {8, "plays properly", &Monkey::playProperly},
        {24, "waits", &Monkey::wait},
        {2, "goes away", &Monkey::goAway},
        {3, "changes the network", &Monkey::changeNetwork},
        {2, "changes a service", &Monkey::changeService},
        {1, "resizes", &Monkey::resize},
        {3, "syncs", &Monkey::syncWithServer},
        {110, "uses an item", &Monkey::useItem, true},
        {70, "merges", &Monkey::mergeItems, true},
        {30, "drags an item", &Monkey::dragItem, true},
        {20, "drops an item on a control", &Monkey::dropItemOnControl, true},
        {10, "interrupts a drag", &Monkey::interruptDrag, true},
    };
    return ALL;
}

// Plays one prank, or backs out of the question about resetting. Backing out is neither logged nor
// counted as a prank.
void Monkey::playPrank() {
    if (!mayReset_ && isAskedToReset()) {
        pressBack();
        return driver_.wait(500);
    }
    // Taken anew for each prank, because the previous one may have moved items or left the scene.
    cells_ = isBoardUncovered() ? cellsInReach() : std::vector<CellInReach>();
    std::vector<float> weights;
    for (const Prank& prank : pranks()) {
        // A prank that can't be played gets a weight of 0 instead of being left out, so that the
        // index drawn still fits the list of pranks.
        weights.push_back(prank.needsBoard && cells_.empty() ? 0 : prank.weight);
    }
    const Prank& prank = pranks()[pickWeighted(random_, weights)];
    Log::info("[Monkey] {}: {}", ++prankCount_, prank.name);
    (this->*prank.play)();
}

template <class List>
auto Monkey::anyOf(const List& list) {
    // The range excludes its upper end, and the list must not be empty. The element is returned by
    // value, so a temporary list may be passed.
    return list[random_.range(0, int(std::size(list)))];
}

Vec2 Monkey::anywhere() {
    return Vec2{random_.value(), random_.value()} * Screen::size();
}

// Picks a control, counts the attempt and returns a point on it. Where there are no controls, any
// point of the screen serves.
Vec2 Monkey::someControl() {
    const std::vector<ScreenContents::Item> controls = ScreenContents::controls();
    if (controls.empty()) {
        return anywhere();
    }
    std::vector<float> weights;
    for (const ScreenContents::Item& control : controls) {
        // An untried control weighs 1 and one tried three times 0.25, so the new one is four times
        // as likely, yet no control is ever ruled out.
        weights.push_back(1.0f / (1 + timesTried_[control.path]));
    }
    const ScreenContents::Item& control = controls[pickWeighted(random_, weights)];
    ++timesTried_[control.path];
    Log::info("[Monkey]   {}", control.path);
    // Keeps to the middle of the control: on one that is 100 pixels wide and starts at 50, x falls
    // between 80 and 120.
    const Vec2 share{random_.range(0.3f, 0.7f), random_.range(0.3f, 0.7f)};
    return control.rect.min + share * control.rect.size();
}

// Relies on `cells_` not being empty, which holds because only pranks marked as needing the board
// call it.
CellInReach Monkey::someItem() {
    std::vector<CellInReach> movable = cells_;
    std::erase_if(movable, [](const CellInReach& cell) { return !cell.item || cell.isBlocked; });
    // When nothing can be moved, any cell will do, even an empty or blocked one.
    return anyOf(movable.empty() ? cells_ : movable);
}

void Monkey::tapControl() {
    driver_.tap(someControl());
}

void Monkey::tapAnywhere() {
    driver_.tap(anywhere());
}

void Monkey::doubleTap() {
    // Chosen once, so that both taps land on the same point and the control is counted as tried
    // once.
    const Vec2 position = someControl();
    driver_.tap(position);
    driver_.tap(position);
}

/// Several controls of one screen, faster than the screen can answer.
void Monkey::mash() {
    // All three points are chosen before the first press, so they belong to the screen as it was
    // then, even if the first tap closes it.
    for (const Vec2 position : {someControl(), someControl(), someControl()}) {
        driver_.send({Press, position});
        driver_.send({Release, position});
    }
}

void Monkey::swipe() {
    const Vec2 from = anywhere();
    driver_.drag(from, anywhere());
}

void Monkey::turnWheel() {
    const Vec2 position = anywhere();
    driver_.send({Move, position});
    driver_.send({Wheel, position, {0, random_.range(-12.0f, 12.0f)}});
}

void Monkey::typeText() {
    // Besides plain letters there are a lone space, characters that formatting, markup and quoting
    // give a meaning to, and letters of more than one byte in UTF-8.
    static constexpr const char* TEXTS[] = {"Rada", " ", "{0} [b] %s \"<\\", "Ёж 猫 🙂"};
    driver_.send({.type = Text, .text = anyOf(TEXTS)});
    driver_.send({anyOf(std::array{Backspace, Enter})});
}

void Monkey::pressBack() {
    driver_.send({Back});
}

/// The first tap selects and the others use. Blocked items get their share, for what they offer.
void Monkey::useItem() {
    // One time in four any cell is taken, blocked and empty ones included; otherwise it is an item
    // that can be moved, if there is one.
    const Vec2 position = (random_.range(0, 4) == 0 ? anyOf(cells_) : someItem()).position;
    // One to four taps, since the upper end is excluded.
    for (int taps = random_.range(1, 5); taps > 0; --taps) {
        driver_.tap(position);
    }
}

// Lists every pair of cells that hold the same item and drags along one of them. With no such pair
// the turn goes to useItem instead of being lost.
void Monkey::mergeItems() {
    std::vector<std::pair<Vec2, Vec2>> moves;
    for (const CellInReach& from : cells_) {
        for (const CellInReach& to : cells_) {
            // Only the cell dragged from must be free; the target may be blocked. Pairs count in
            // both directions, so three free cells with one item give six moves, and four if one
            // of the three is blocked.
            if (&from != &to && from.item && !from.isBlocked && from.item == to.item) {
                moves.emplace_back(from.position, to.position);
            }
        }
    }
    if (moves.empty()) {
        return useItem();
    }
    const auto [from, to] = anyOf(moves);
    driver_.drag(from, to);
}

void Monkey::dragItem() {
    const Vec2 from = someItem().position;
    // The target is any cell, so the drag may end on an empty cell, on another item or where it
    // began.
    driver_.drag(from, anyOf(cells_).position);
}

void Monkey::dropItemOnControl() {
    const Vec2 from = someItem().position;
    const std::optional<Vec2> inventory = ScreenContents::findWidget("inventoryButton");
    // Half the time the inventory is the target, if its button is found. Only otherwise is
    // someControl called, which counts the control as tried.
    driver_.drag(from, inventory && random_.range(0, 2) == 0 ? *inventory : someControl());
}

/// Something else happens while an item hangs on the finger.
void Monkey::interruptDrag() {
    driver_.send({Press, someItem().position});
    // Moves off while still pressed, so that the prank chosen next runs in the middle of the drag.
    driver_.moveFinger(anyOf(cells_).position);
    (this->*anyOf(std::array{&Monkey::pressBack, &Monkey::wait, &Monkey::goAway, &Monkey::resize,
                             &Monkey::syncWithServer}))();
    // Lets go where the finger is by then, which closes the press above whatever came between.
    driver_.send({Release, driver_.finger()});
}

/// Chance alone would seldom finish a lesson, a task or an episode.
void Monkey::playProperly() {
    RobotPlayer player(driver_);
    // One to five turns of the robot.
    for (int turns = random_.range(1, 6); turns > 0; --turns) {
        player.takeTurn();
    }
}

void Monkey::wait() {
    driver_.wait(random_.range(50, 1200));
}

void Monkey::goAway() {
    // From a second to 25 hours, so that both short breaks and the passing of a day occur. The
    // factor below turns seconds into milliseconds.
    static constexpr int SECONDS[] = {1, 20, 240, 600, 7200, 90'000};
    driver_.goAway(1000LL * anyOf(SECONDS));
}

void Monkey::changeNetwork() {
    // "on" fills four of the six places, so a network that was cut tends to come back soon and
    // most play stays online.
    driver_.run(fmt::format("network {}",
                            anyOf(std::array{"on", "on", "on", "on", "off", "lose-replies"})));
}

void Monkey::changeService() {
    // The answers that let a purchase or an advertisement succeed are listed twice, which gives
    // each of them 2 chances in 11 against 1 for the others.
    static constexpr const char* ANSWERS[] = {"store ask",  "store ok", "store ok",  "store cancel",
                                              "store fail", "ads ask",  "ads ok",    "ads ok",
                                              "ads closed", "ads none", "ads silent"};
    const char* answer = anyOf(ANSWERS);
    Log::info("[Monkey]   {}", answer);
    driver_.run(fmt::format("service {}", answer));
}

void Monkey::resize() {
    // Three upright screens and one lying on its side.
    Screen::setSize(anyOf(std::array<Vec2, 4>{{{540, 960}, {432, 960}, {768, 1024}, {1280, 720}}}));
    // Lets the game run at the new size before the next prank looks for positions.
    driver_.runFrames();
}

void Monkey::syncWithServer() {
    // Syncs only when online, loaded and past the loading scene; otherwise the prank does nothing.
    // The scene is asked for last, as its key may still be null before the game has loaded.
    if (Http::connectivity() == Http::Connectivity::Online && GameState::isLoaded() &&
        GameState::at("scene").as<std::string>() != "loading") {
        driver_.run("sync");
    }
}
