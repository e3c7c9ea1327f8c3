/*
 * Answers what the player can do in this world line and how far they have come. Progress of map
 * tasks is read from doneTasks_ and completedEpisodes_, while questions about other kinds of task
 * are passed on to extraControllers_ and their answers combined. Episodes are judged by the
 * position of currentEpisodeInfo_ in the full list. The task lists are exposed as read-only
 * subjects, and one piece of view state, the last rendered episode, is kept here for choosing a
 * scene.
 */
#include "board/tables/merge_table_controller_interface.h"
#include "economy/experience/experience_manager.h"
#include "platform/base/lists.h"
#include "world/board_tasks/board_tasks_controller_base.h"
#include "world/content/episode_info.h"
#include "world/content/ser_world.h"
#include "world/content/task_script_queries.h"
#include "world/lines/world_state_info.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

TaskPrizesDestination WorldTaskController::taskPrizesDestination() const {
    return TaskPrizesDestination::PendingItems;
}

const IBehaviorSubjectReadonly<BoardTaskList>& WorldTaskController::activeLevelTasks() const {
    return activeLevelTasks_;
}

const IBehaviorSubjectReadonly<MapTaskList>& WorldTaskController::activeMapTasks() const {
    return activeMapTasks_;
}

const IBehaviorSubjectReadonly<TaskList>& WorldTaskController::activeMapExtraTasks() const {
    return activeMapExtraTasks_;
}

const IBehaviorSubjectReadonly<ItemIdSet>& WorldTaskController::requiredForTasks() const {
    return requiredForTasks_;
}

const IBehaviorSubjectReadonly<MapTaskList>& WorldTaskController::canFinishMapTasks() const {
    return canFinishMapTasks_;
}

const IBehaviorSubjectReadonly<int>& WorldTaskController::readyToFinishMapTasks() const {
    return readyToFinishMapTasks_;
}

const IBehaviorSubjectReadonly<int>&
WorldTaskController::readyToFinishMapTasksWithAdditional() const {
    return readyToFinishMapTasksWithAdditional_;
}

CurrentEvent WorldTaskController::analyticsEventInfo() const {
    return tableController_ ? tableController_->eventInfo() : std::nullopt;
}

// Builds the list anew on each call and leaves out lines that are not available yet, so a caller
// that keeps the result may miss one that appears later.
std::vector<Ref<ITaskController>> WorldTaskController::additionalTaskControllers() const {
    std::vector<Ref<ITaskController>> lines;
    for (const std::string_view id : config_.additionalTaskControllers) {
        // The hub may still be building its lines.
        if (const auto line = TaskManager::Instance().getWorldTaskController(id)) {
            lines.push_back(line);
        }
    }
    return lines;
}

bool WorldTaskController::isTasksActive() const {
    return !config_.unlockRequirements || config_.unlockRequirements->isDone();
}

const std::vector<Ref<EpisodeInfo>>& WorldTaskController::getAllEpisodes() const {
    return allTasks().episodes();
}

Ref<EpisodeInfo> WorldTaskController::getEpisodeById(std::string_view id) const {
    return allTasks().getEpisode(id);
}

bool WorldTaskController::isEpisodeDone(const std::string& episodeId) const {
    return completedEpisodes_.contains(episodeId);
}

// With the current episode at index 2 of five, the episodes at 0 to 2 are returned. If the current
// episode is not in the list, all of them are; if tasks are not active, none.
std::vector<Ref<EpisodeInfo>> WorldTaskController::getUnlockedEpisodes() const {
    if (!isTasksActive()) {
        return {};
    }
    const auto& all = getAllEpisodes();
    const int current = Lists::indexOf(all, currentEpisodeInfo_);
    return {all.begin(), current < 0 ? all.end() : all.begin() + current + 1};
}

std::vector<Ref<EpisodeInfo>> WorldTaskController::getLockedEpisodes() const {
    const auto& all = getAllEpisodes();
    const int current = Lists::indexOf(all, currentEpisodeInfo_);
    return {current < 1 ? all.end() : all.begin() + current + 1, all.end()};
}

// The first read fixes the current episode as the answer, and it stays so when the player moves
// on, until setLastRenderedEpisode replaces it. Storing null there makes the next read start from
// the current episode again.
Ref<EpisodeInfo> WorldTaskController::lastRenderedEpisode() {
    if (!lastSelectedEpisode_) {
        lastSelectedEpisode_ = currentEpisodeInfo_;
    }
    return lastSelectedEpisode_;
}

void WorldTaskController::setLastRenderedEpisode(Ref<EpisodeInfo> episode) {
    lastSelectedEpisode_ = std::move(episode);
}

// Both paths fill the optional. A null task, or one that is not a SerTask, fails the cast and
// leads to the last rendered episode.
std::optional<WorldRenderingParams>
WorldTaskController::getSceneRenderingParams(const ITask* task) {
    const auto* mapTask = dynamic_cast<const SerTask*>(task);
    if (!mapTask) {
        return WorldRenderingParams{.episodeInfo = lastRenderedEpisode()};
    }
    // The camera callback keeps the raw task pointer, so the task must outlive these parameters.
    return WorldRenderingParams{
        .mapInitialPosition = {mapTask,
                               [mapTask](const IShownRoom& renderer) {
                                   return TaskScript::getCameraInTaskPosition(renderer, *mapTask);
                               }},
        .episodeInfo = getEpisodeById(mapTask->fullTaskId.episodeId),
        .startWithHiddenHero = TaskScript::shouldStartWithHiddenHero(*mapTask),
        .startWithHiddenPins = true};
}

Ref<SerTask> WorldTaskController::getTaskById(const EpisodeTaskId& id) const {
    return allTasks().getTaskById(id);
}

int WorldTaskController::getGroupDoneTasks(const EpisodeTasksGroup& group) const {
    return static_cast<int>(std::count_if(group.tasks.begin(), group.tasks.end(), [&](auto& task) {
        return isMapTaskDone(task->fullTaskId);
    }));
}

// An empty group counts as finished, since 0 equals 0.
bool WorldTaskController::isTasksGroupFinished(const EpisodeTasksGroup& group) const {
    return getGroupDoneTasks(group) == Lists::count(group.tasks);
}

int WorldTaskController::getDoneTasks(TaskType taskType) const {
    if (taskType == TaskType::WorldTask) {
        return Lists::count(doneTasks_);
    }
    int sum = 0;
    for (const Ref<IExtraTaskController>& extra : extraControllers_) {
        sum += extra->getDoneTasks(taskType);
    }
    return sum;
}

// With 40 tasks in total and 12 done this gives 28. It relies on doneTasks_ holding only tasks
// that the total counts; others would pull the result too low.
int WorldTaskController::getRemainingMapTasks() const {
    return allTasks().getTotalTasks() - Lists::count(doneTasks_);
}

int WorldTaskController::completedBoardTasks() const {
    int sum = 0;
    OrderedSet<std::string> countedPackages;
    for (const Ref<IExtraTaskController>& extra : extraControllers_) {
        // The controllers of one package each count the whole of it.
        const auto chains = extra.as<BoardTasksControllerBase>();
        // Extras that are not board controllers are added without this test. Two board controllers
        // of one package reporting 8 each and another extra reporting 3 make 11, not 19.
        if (!chains || countedPackages.insert(chains->package().tasksId)) {
            sum += extra->completedTasksCount();
        }
    }
    return sum;
}

// The level holds back map tasks only, and the limit is inclusive: a minimum of 5 opens at level
// 5.
bool WorldTaskController::isTaskUnlocked(const ITask& task) const {
    return task.getTaskType() != TaskType::WorldTask ||
           LevelManager::currentLevel() >= task.minExperienceLevel();
}

// Other kinds can be finished as soon as one extra controller says so. A map task needs its items,
// level and currency together; without a table controller it passes the item test only if it asks
// for no items.
bool WorldTaskController::canFinishTask(const ITask& task) const {
    if (task.getTaskType() != TaskType::WorldTask) {
        return std::any_of(extraControllers_.begin(), extraControllers_.end(),
                           [&](const auto& extra) { return extra->canFinishTask(task); });
    }
    const bool hasItems = task.mergeItems().empty() ||
                          (tableController_ && tableController_->isEnoughItems(task.mergeItems()));
    return hasItems && isTaskUnlocked(task) && Currency::isEnough(task.requiresCurrency());
}

Ref<IMapTask> WorldTaskController::getCanFinishMapTask() const {
    const MapTaskList& tasks = canFinishMapTasks_.value();
    return tasks.empty() ? nullptr : tasks.front();
}

// Gives null at whichever link is missing: parent, state group or variation task. It is also null
// until that task is done, as there is no earlier choice to change.
Ref<SerTask> WorldTaskController::getChangeVariationTask(const EpisodeInfo& episode,
                                                         const SerObject& object) const {
    const SerGroup* group = object.parent ? object.parent->nearestStateGroup() : nullptr;
    const Ref<SerTask> task =
        group ? episode.tasks().getVariationTaskForGroup(group->statesGroupId) : nullptr;
    return task && isMapTaskDone(task->fullTaskId) ? task : nullptr;
}
