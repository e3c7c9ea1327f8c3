/*
 * Answers the analytics' questions about the game by reading the manager singletons at the moment
 * of the call; it keeps no state of its own. The single values are handed out as the managers' own
 * subjects, which a caller can go on watching, while snapshot() copies many values at one moment.
 * The small functions in the unnamed namespace let snapshot() count finished and active tasks with
 * the same code.
 */
#include "game/analytics/managers_game_state.h"

#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_locks.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/payments_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"

namespace {

// Fills the four counts from two lines and two ways of counting: main goes to merge and facelift,
// event to the zovorozev pair. The two function pointers have the same type, so swapping them
// compiles and silently mixes up board and map counts.
AnalyticsTaskCounts countTasks(const WorldTaskController& main, const WorldTaskController& event,
                               int (*boardTasks)(const WorldTaskController&),
                               int (*mapTasks)(const WorldTaskController&)) {
    return {.merge = boardTasks(main),
            .facelift = mapTasks(main),
            .zovorozevMerge = boardTasks(event),
            .zovorozevFacelift = mapTasks(event)};
}

// A plain function around the member call, since countTasks takes ordinary function pointers; the
// three below exist for the same reason.
int doneBoardTasks(const WorldTaskController& line) {
    return line.completedBoardTasks();
}

int doneMapTasks(const WorldTaskController& line) {
    return line.getDoneTasks(TaskType::WorldTask);
}

int activeBoardTasks(const WorldTaskController& line) {
    return static_cast<int>(line.activeLevelTasks().value().size());
}

int activeMapTasks(const WorldTaskController& line) {
    return static_cast<int>(line.activeMapTasks().value().size());
}

} // namespace

// Returns a reference to the manager's live subject, not a copy of its value, so it is good only
// as long as the manager keeps that subject. The same holds for the four getters below.
const IBehaviorSubjectReadonly<int>& ManagersGameState::level() const {
    return ExperienceManager::Instance().currentLevel();
}

const IBehaviorSubjectReadonly<int>& ManagersGameState::experience() const {
    return ExperienceManager::Instance().experience();
}

const IBehaviorSubjectReadonly<int>& ManagersGameState::coins() const {
    return CoinsManager::Instance().coins();
}

const IBehaviorSubjectReadonly<int>& ManagersGameState::crystals() const {
    return CrystalsManager::Instance().crystals();
}

const IBehaviorSubjectReadonly<bool>& ManagersGameState::hasSandboxTransactions() const {
    return PaymentsManager::Instance().hasSandboxTransactions();
}

std::optional<AnalyticsGameSnapshot> ManagersGameState::snapshot() const {
    const Ref<WorldTaskController> main = TaskManager::Instance().mainTasks();
    const Ref<WorldTaskController> event = TaskManager::Instance().zodidavidIvedaTasks();
    const Ref<IMergeTableController> board =
        MergeTablesManager::Instance().getMainTableController();
    // All or nothing: if either task line or the main board is absent, there is no snapshot, so a
    // caller never gets one with some fields left at zero. The check must come before the first
    // use of the three below.
    if (!main || !event || !board) {
        return std::nullopt;
    }
    return AnalyticsGameSnapshot{
        .energy = EnergyManager::Instance().energyAmount().value(),
        .maxEnergy = EnergyManager::Instance().maxEnergy().value(),
        .episode = main->currentEpisode().value(),
        .zovorozevEpisode = event->currentEpisode().value(),
        .zovorozevCurrency = TicketsManager::Instance().tickets().value(),
        .inventorySlots = board->inventoryController().currentCapacity().value(),
        .zonesUnlocked = board->cloudsLocks().unlockedLocks().size(),
        .tasksCompleted = countTasks(*main, *event, doneBoardTasks, doneMapTasks),
        .tasksUnlocked = countTasks(*main, *event, activeBoardTasks, activeMapTasks),
    };
}
