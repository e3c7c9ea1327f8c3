/*
 * Adds a debug page that shows the progress of board task chains and lets a tester change it. Each
 * draw finds the controllers of the main line again, lists the chains of the chosen one and offers
 * buttons for the selected chain. The buttons work through the helper functions, which either
 * queue a reset and save an edited copy, or edit the live record and save that. The page itself
 * remembers only the two dropdown choices.
 */
#include "app/loading/load_game.h"
#include "backend/pending/api_pending_actions.h"
#include "core/debug/game_test_widget.h"
#include "platform/base/lists.h"
#include "world/board_tasks/board_tasks_controller_base.h"
#include "world/board_tasks/player_board_tasks.h"
#include "world/task_manager.h"

#include <fmt/core.h>

#include <map>

namespace {

using Controllers = std::map<std::string, Ref<BoardTasksControllerBase>>;

/// By line and package: "main.main".
Controllers findTasksControllers() {
    const WorldTaskController& line = *TaskManager::Instance().mainTasks();
    Controllers controllers;
    for (const Ref<IExtraTaskController>& extra : line.extraTaskControllers()) {
        // Extra controllers of other kinds cast to null and are left out.
        if (const auto controller = extra.as<BoardTasksControllerBase>()) {
            controllers[fmt::format("{}.{}", line.controllerId(), controller->package().tasksId)] =
                controller;
        }
    }
    return controllers;
}

std::string chainName(const TasksChain& chain) {
    return fmt::format("{0}<{1}>", chain.internalName, chain.chainId);
}

std::string describe(const TasksChain& chain, const PlayerBoardTasks& record) {
    const size_t count = chain.tasks.size();
    // The list of completed chains is asked first, so a finished chain shows its full count
    // whatever its state holds. A chain "lamp" with id 7 and five tasks reads "lamp<7>[5 of
    // 5][Done]", or "lamp<7>[2 of 5]" midway.
    if (Lists::contains(record.completedChains, chain.chainId)) {
        return fmt::format("{0}[{1} of {2}][Done]", chainName(chain), count, count);
    }
    const PlayerChainState* state = record.findChainState(chain.chainId);
    return fmt::format("{0}[{1} of {2}]", chainName(chain), state ? state->completedTasks : 0,
                       count);
}

/// Gives the progress as it was before.
Ref<PlayerBoardTasks> resetTasks(const BoardTasksControllerBase& controller) {
    // Copied before the reset is queued, so the caller keeps the old progress to edit and save
    // again.
    const auto before = makeRef<PlayerBoardTasks>(controller.boardTasks());
    ApiPendingActions::Instance().addAction(makeRef<BoardTasksResetPendingAction>(before->tasksId));
    return before;
}

/// A save never takes progress back, so all of it is reset and the rest saved again.
void resetChain(const BoardTasksControllerBase& controller, int chainId) {
    const Ref<PlayerBoardTasks> record = resetTasks(controller);
    // Both traces of the chain have to go: left among the completed ones, it would still count as
    // done with zero tasks.
    std::erase(record->completedChains, chainId);
    record->getChainState(chainId).completedTasks = 0;
    BoardTasksControllerBase::saveOnBackend(*record, false);
}

void addDependingChains(OrderedSet<int>& chainIds, const TasksPackage& package, int chainId) {
    const TasksChain* chain = package.chains.find(chainId);
    for (const int required : chain ? chain->requiresChains : std::vector<int>()) {
        // Only a newly added chain is followed further, which ends the recursion on loops and on
        // shared requirements. If 5 requires 3 and 4, and both require 1, the set gets 3, 1 and 4,
        // and chain 1 is visited once.
        if (chainIds.insert(required)) {
            addDependingChains(chainIds, package, required);
        }
    }
}

/// Completes every chain that this one requires.
void unlockChain(const BoardTasksControllerBase& controller, int chainId) {
    OrderedSet<int> required;
    addDependingChains(required, controller.package(), chainId);
    // Works on the controller's own record, not on a copy as resetChain does, because progress is
    // only added here.
    PlayerBoardTasks& record = controller.boardTasks();
    for (const int id : required) {
        if (!Lists::contains(record.completedChains, id)) {
            record.completedChains.push_back(id);
        }
    }
    BoardTasksControllerBase::saveOnBackend(record, false);
}

/// The debug menu's page for the chains of board tasks.
class BoardTasksGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Board Tasks"; }
    bool isActive() const override { return parent().isPlaying() && LoadGame::IsGameReady(); }

    void drawWidget() override {
        // Looked up on each draw, so no controller is kept between draws.
        const Controllers controllers = findTasksControllers();
        DropdownOptions keys;
        for (const auto& [key, controller] : controllers) {
            keys.push_back(key);
        }
        controllerId_ = Dropdown("Tasks", controllerId_, keys);
        // The remembered key starts empty and may not match a controller, so it is checked before
        // the lookup.
        if (controllers.contains(controllerId_)) {
            drawChains(*controllers.at(controllerId_));
        }
    }

private:
    void drawChains(BoardTasksControllerBase& controller) {
        if (Button("Reset all tasks")) {
            resetTasks(controller);
        }
        std::vector<const TasksChain*> chains;
        for (const auto& [id, chain] : controller.package().chains) {
            chains.push_back(&chain);
        }
        // The dropdown answers with an index, so the rows below must be built from this same
        // sorted list for it to pick the right chain.
        Lists::sortBy(chains, [](const TasksChain* chain) { return chainName(*chain); });
        DropdownOptions rows;
        for (const TasksChain* chain : chains) {
            rows.push_back(describe(*chain, controller.boardTasks()));
        }
        selectedChain_ = DropdownIndex("Chain", selectedChain_, rows);
        // The index starts at -1 and outlives a change of controller: a remembered 6 with only
        // four chains shows no buttons.
        if (selectedChain_ >= 0 && selectedChain_ < Lists::count(chains)) {
            drawChainButtons(controller, chains[selectedChain_]->chainId);
        }
    }

    void drawChainButtons(BoardTasksControllerBase& controller, int chainId) {
        if (Button("Reset chain")) {
            resetChain(controller, chainId);
        }
        if (Button("Complete next task")) {
            // The required chains are completed first, then a single task of this one.
            unlockChain(controller, chainId);
            controller.completeTaskInChain(chainId);
        }
        if (Button("Unlock chain")) {
            unlockChain(controller, chainId);
        }
    }

    std::string controllerId_;
    int selectedChain_ = -1;
};

} // namespace

REGISTER_GAME_TEST_DEVICE_WIDGET(BoardTasksGameTest, 21);
