/*
 * Tracks which listed map task of the main line is active and picks the generator that prize
 * placeholders turn into. init subscribes to the active tasks, and each change recomputes
 * activeTask_, which createItemFromPlaceholder reads. isEventsUnlocked asks the main line
 * directly, so it does not depend on that subscription.
 */
#include "events/travel/travel_world_event_manager.h"

#include "backend/player/local_api.h"
#include "catalog/items_list.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

namespace {

// Must stay equal to TravelEventTasks::ID_PrizePlaceholder, which is defined separately.
constexpr char PRIZE_PLACEHOLDER[] = "event-prize";

// Without a main-line controller the task counts as not done.
bool isDone(const EpisodeTaskId& id) {
    const Ref<WorldTaskController> main = TaskManager::Instance().mainTasks();
    return main && main->isMapTaskDone(id);
}

} // namespace

const EpisodeTaskId& TravelWorldEventManager::TASK_TO_START() {
    static const EpisodeTaskId task{"episode-xxx", 684};
    return task;
}

const std::vector<TravelWorldTask>& TravelWorldEventManager::worldEventTasks() {
    static const std::vector<TravelWorldTask> tasks{
        {TASK_TO_START(), "event-france-filming-creator"}};
    return tasks;
}

void TravelWorldEventManager::init() {
    const Ref<WorldTaskController> main = TaskManager::Instance().mainTasks();
    if (!main) {
        return;
    }
    main->activeMapTasks().subscribe(
        LocalApi::ManagersContext(),
        {this, [this](const MapTaskList& tasks) { onTasksChange(tasks); }});
}

void TravelWorldEventManager::onTasksChange(const MapTaskList& activeTasks) {
    // The order of the listed tasks decides, not that of the active ones: the first match wins and
    // ends the search.
    for (const TravelWorldTask& task : worldEventTasks()) {
        if (isDone(task.taskId)) {
            continue;
        }
        for (const Ref<IMapTask>& active : activeTasks) {
            if (active && active->getTaskType() == TaskType::WorldTask &&
                active->episodeTaskId() == task.taskId) {
                activeTask_.setValue(task);
                return;
            }
        }
    }
    // Reached only when nothing matched, so an earlier task does not linger.
    activeTask_.setValue(std::nullopt);
}

bool TravelWorldEventManager::isEventsUnlocked() const {
    if (isDone(TASK_TO_START())) {
        return true;
    }
    const Ref<WorldTaskController> main = TaskManager::Instance().mainTasks();
    if (!main) {
        return false;
    }
    for (const Ref<IMapTask>& active : main->activeMapTasks().value()) {
        if (active && active->episodeTaskId() == TASK_TO_START()) {
            return true;
        }
    }
    return false;
}

const MergeItem*
TravelWorldEventManager::createItemFromPlaceholder(const MergeItemId& itemId) const {
    if (itemId.groupId != PRIZE_PLACEHOLDER) {
        return ItemsList::Instance().getItem(itemId);
    }
    const std::optional<TravelWorldTask>& current = activeTask_.value();
    // Falls back to the last listed task, so that list must not be empty. With no current task,
    // level 2 of the placeholder gives level 2 of "event-france-filming-creator".
    const std::string& group =
        current ? current->generatorGroupId : worldEventTasks().back().generatorGroupId;
    return ItemsList::Instance().getItem(group, itemId.level);
}
