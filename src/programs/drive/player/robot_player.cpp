#include "programs/drive/player/robot_player.h"

#include "app/scenes/pop_up.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_level_scene.h"
#include "core/text/time_utils.h"
#include "economy/energy/energy_manager.h"
#include "game/map/choose_level_scene.h"
#include "platform/base/clock.h"
#include "platform/device/http.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/player/lesson_reader.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

namespace {

constexpr std::int64_t PAUSE_BETWEEN_TURNS = 250;
constexpr std::int64_t TIME_AWAY = TimeUtilsMS::hours(1);
/// Longer than the game itself waits for a video that never answers.
constexpr std::int64_t LONGEST_STANDSTILL = TimeUtilsMS::minutes(4);
constexpr std::int64_t LONGEST_WITHOUT_PROGRESS = TimeUtilsMS::days(1);

WorldTaskController& mainLine() {
    return *TaskManager::Instance().mainTasks();
}

/// The line of the map on screen, whose tasks its task button offers; away from the map, the one
/// that the map will show again.
WorldTaskController& shownLine() {
    if (const ChooseLevelScene* map = ChooseLevelScene::active()) {
        if (auto* line = dynamic_cast<WorldTaskController*>(map->taskController().get())) {
            return *line;
        }
    }
    return *TaskManager::Instance().lastVisitedTasks();
}

bool canAffordMapTask() {
    return shownLine().readyToFinishMapTasks().value() > 0;
}

/// The main story or the side story, on a map of its own, has a task that the wallet covers.
bool canAffordAnyMapTask() {
    TaskManager& tasks = TaskManager::Instance();
    return tasks.mainTasks()->readyToFinishMapTasks().value() > 0 ||
           tasks.ravavizoVidoTasks()->readyToFinishMapTasks().value() > 0;
}

/// The tasks of the line shown that the wallet covers. The main story's task list offers the
/// side story's too; those are handed in on the side story's own map.
std::vector<std::string> affordableTaskIds() {
    std::vector<std::string> ids;
    for (const Ref<IMapTask>& task : shownLine().canFinishMapTasks().value()) {
        ids.push_back(task->taskId());
    }
    return ids;
}

std::vector<MergeItems> wantedItems() {
    std::vector<MergeItems> tasks;
    for (const Ref<IBoardTask>& task : mainLine().activeLevelTasks().value()) {
        MergeItems& items = tasks.emplace_back();
        for (const MergeItemQuantity& wanted : task->mergeItems()) {
            items.insert(items.end(), wanted.amount, wanted.item());
        }
    }
    return tasks;
}

Vec2 positionOf(Point cell, const MergeLevelScene& scene) {
    const TableRenderingInfo& table = scene.mergeAnimation().tableRenderingInfo();
    return UiRoot::toPixels(table.tablePointToRealWorldSpace(cell));
}

std::string describe(std::initializer_list<std::string_view> stateKeys) {
    std::string text;
    for (const std::string_view key : stateKeys) {
        text += GameState::at(key).ToString();
    }
    return text;
}

} // namespace

RobotPlayer::RobotPlayer(Driver& driver, Reach reach)
    : driver_(driver), reach_(reach), lastChangeTime_(Clock::nowMs()),
      lastProgressTime_(Clock::nowMs()) {}

void RobotPlayer::takeTurn(const std::function<bool()>& stop) {
    driver_.wait(PAUSE_BETWEEN_TURNS);
    if (stop && stop()) {
        return;
    }
    screen_ = ScreenContents::all();
    act();
    watchForStandstill();
}

void RobotPlayer::act() {
    if (tapAny({"buttonAccept"}) || followLesson() || answerPopUp()) {
        return;
    }
    if (!GameState::isLoaded() || GameState::at("scene").as<std::string>() == "loading") {
        return;
    }
    if (ChooseLevelScene::active()) {
        playMap();
    } else if (auto* board = dynamic_cast<MergeLevelScene*>(GameScene::activeScene())) {
        playBoard(*board);
    }
}

/// Tells whether a pop-up is in the way, answered yet or not.
bool RobotPlayer::answerPopUp() {
    const GameScene* scene = GameScene::activeScene();
    if (!scene || scene->popUps().empty()) {
        return PopUp::isOpenPending();
    }
    const PopUp& top = *scene->popUps().back();
    if (!top.fullyVisible()) {
        return true;
    }
    const std::string& name = top.sceneObject().root().name();
    if (name == "ChooseDecorPopUp") {
        tapAny({"yesButton"}) || tapAny({"decor1"});
    } else if (name == "SureOfferPopUp") {
        // Asked whether to let an offer go: closing it keeps the offer, which asks again.
        tapAny({"yesButton"});
    } else if (!(GameState::isLoaded() && canAffordMapTask() &&
                 tapAffordableTask(name == "TaskPopUp")) &&
               !tapAny({"levelUpButton", "claimButton", "closeButton", "noButton", "continueButton",
                        "collectButton", "backButton"})) {
        driver_.send({InputEvent::Type::Back});
    }
    return true;
}

void RobotPlayer::playMap() {
    if (const std::optional<Vec2> invitation = ScreenContents::findText("Tap to continue")) {
        driver_.tap(*invitation);
    } else if (!tapAny({"skipButton", "continueButton"})) {
        // The avatar's map has no tasks to hand in and no board: its way back leads to both.
        if (&shownLine() == TaskManager::Instance().avatarTasks().get()) {
            tapAny({"backToMainEpisodeButton"});
        } else if (canAffordMapTask()) {
            tapAny({"taskButton"});
        } else if (canAffordAnyMapTask()) {
            tapAny({"ravavizoVidoButton", "mainEpisodeButton"});
        } else if (reach_ == Reach::AnyScene) {
            tapAny({"playButton"});
        }
    }
}

void RobotPlayer::playBoard(MergeLevelScene& scene) {
    if (!scene.manager().isAlive() || tapAny({"complete", "tapLabel"})) {
        return;
    }
    if (reach_ == Reach::AnyScene && canAffordMapTask()) {
        tapAny({"coins", "homeButton"});
        return;
    }
    // The map that it comes back to leads to the other story.
    if (reach_ == Reach::AnyScene && canAffordAnyMapTask()) {
        tapAny({"homeButton"});
        return;
    }
    EnergyManager& energy = EnergyManager::Instance();
    energy.calculateEnergyMetrics();
    if (const auto move =
            planBoardMove(*scene.manager(), wantedItems(), energy.energyAmount().value())) {
        make(*move, scene);
    } else if (Clock::nowMs() - lastChangeTime_ > TimeUtilsMS::seconds(3)) {
        // Only once everything in flight has landed: a finished task brings the next.
        waitForEnergy();
    }
}

bool RobotPlayer::followLesson() {
    const bool isShown = LessonReader::isWindowShown();
    // A turn goes on reading it, so that a script can stop at each step.
    if (isShown && hasReadLesson_) {
        LessonReader::suggestedGesture()->perform(driver_);
    }
    hasReadLesson_ = isShown && !hasReadLesson_;
    return isShown;
}

void RobotPlayer::make(const BoardMove& move, MergeLevelScene& scene) {
    switch (move.kind) {
    case BoardMove::Kind::Merge:
        driver_.drag(positionOf(move.cell, scene), positionOf(move.target, scene));
        break;
    case BoardMove::Kind::Use:
        // The first tap selects, and the next turn's uses.
        driver_.tap(positionOf(move.cell, scene));
        break;
    case BoardMove::Kind::OpenChest:
    case BoardMove::Kind::Sell:
        if (scene.manager()->mergeMechanics().getSelectedCell() ==
            scene.manager()->table().getCell(move.cell)) {
            tapAny({move.kind == BoardMove::Kind::Sell ? "sell" : "openChest"});
        } else {
            driver_.tap(positionOf(move.cell, scene));
        }
        break;
    case BoardMove::Kind::PlacePending:
        // A long row of tasks may have scrolled the pending items out of sight, to the left.
        if (!tapAny({"pendingButton"})) {
            if (const std::optional<Vec2> panel = ScreenContents::findWidget("taskPanel")) {
                driver_.send({InputEvent::Type::Move, *panel});
                driver_.send({InputEvent::Type::Wheel, *panel, {0, 3}});
            }
        }
        break;
    }
}

void RobotPlayer::waitForEnergy() {
    if (Http::connectivity() == Http::Connectivity::Online) {
        driver_.run("sync");
    }
    driver_.goAway(TIME_AWAY);
    lastChangeTime_ = Clock::nowMs();
}

void RobotPlayer::watchForStandstill() {
    const std::int64_t now = Clock::nowMs();
    const std::string progress = describe({"coins", "level", "experience", "mapTasksDone"});
    if (const std::string state = progress + describe({"board"}); state != lastState_) {
        lastState_ = state;
        lastChangeTime_ = now;
    }
    if (GameState::isLoaded() && progress != lastProgress_) {
        lastProgress_ = progress;
        lastProgressTime_ = now;
    }
    if (now - lastChangeTime_ > LONGEST_STANDSTILL) {
        Driver::fail("the game has stopped answering the player");
    }
    if (now - lastProgressTime_ > LONGEST_WITHOUT_PROGRESS) {
        Driver::fail("a day has passed without progress");
    }
}

/// The button of a task that the wallet covers, as the task pop-up lists them; on a pop-up of one
/// task, its own. The task pop-up may show another story's page, whose tasks the wallet need not
/// cover: then nothing is tapped, and the pop-up is closed.
bool RobotPlayer::tapAffordableTask(bool isTaskList) {
    for (const std::string& id : affordableTaskIds()) {
        const std::string row = "/" + id + "/";
        for (const ScreenContents::Item& item : screen_) {
            const bool isButton = item.path.ends_with("/doIt") || item.path.ends_with("/go");
            if (item.tappable && isButton && item.path.find(row) != std::string::npos) {
                driver_.tap(item.rect.center());
                return true;
            }
        }
    }
    return !isTaskList && tapAny({"doIt", "go"});
}

bool RobotPlayer::tapAny(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        for (const ScreenContents::Item& item : screen_) {
            if (item.tappable && item.path.substr(item.path.rfind('/') + 1) == name) {
                driver_.tap(item.rect.center());
                return true;
            }
        }
    }
    return false;
}
