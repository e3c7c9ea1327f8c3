/*
 * Builds the four episode lines, keeps them up to date with the player, and carries a finished
 * task through to its event and its analytics. `init` loads the last visited line, creates the
 * lines and only then subscribes to level and player changes, whose handlers use the lines without
 * testing them. Lookups go through the lines in a fixed order and take the first match. The
 * visited stores hold a line's id rather than the line, and `visitedLine` resolves that id at each
 * call.
 */
#include "world/task_manager.h"

#include "analytics/analytics_manager.h"
#include "app/events/merge_game_event.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "core/storage/secured_key_value.h"
#include "economy/experience/experience_manager.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "task_catalog/tasks_list.h"
#include "world/board_tasks/board_tasks_controller.h"
#include "world/board_tasks/board_unlimited_tasks_controller.h"
#include "world/content/world_holder.h"
#include "world/daily/daily_task_controller.h"
#include "world/daily/daily_video_task_controller.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/progress/player_worlds.h"
#include "world/tasks/task_controller_queries.h"
#include "world/tasks/timed_board_tasks.h"

// What needs a screen is in ui/task_manager_scenes.cpp.

namespace {

constexpr char LAST_VISITED_TASKS_STORAGE_KEY[] = "task-controller.last-visited";

ExtraTaskControllers createMainExtraControllers() {
    const DailyVideoTaskControllerFactory dailyVideo;
    const DailyTaskControllerFactory daily;
    const BoardTasksControllerFactory chains;
    const BoardUnlimitedTasksControllerFactory unlimitedChains(&TasksList::getPackage());
    // The order is kept: video, daily, chains, unlimited chains, then the timed features. The
    // first four pointers are to locals of this function, so the controllers have to be created
    // before it returns.
    std::vector<const IExtraTaskControllerFactory*> factories{&dailyVideo, &daily, &chains,
                                                              &unlimitedChains};
    const auto timed = Provided<ITimedBoardTasks>::get().factories();
    factories.insert(factories.end(), timed.begin(), timed.end());
    return ExtraTaskControllerExtensions::createExtraTaskControllers(factories);
}

// Gives a line what all four have in common: the account's context and the main board's table
// controller. `Line` is named only where a line needs a class of its own.
template <class Line = WorldTaskController>
Ref<Line> createLine(WorldTaskControllerConfig config, const Ref<EpisodesTasksCollection>& episodes,
                     ExtraTaskControllers extraControllers = {},
                     MergeSceneType sceneType = MergeSceneType::Default) {
    return makeRef<Line>(std::move(config), LocalApi::ManagersContext(),
                         MergeTablesManager::Instance().getMainTableController(), episodes,
                         std::move(extraControllers), sceneType);
}

} // namespace

JSONObject VisitedTasksStore::toJSON() const {
    return {{"tasksId", tasksId}};
}

void VisitedTasksStore::fromJSON(const JSONObject& json) {
    json.read("tasksId", tasksId);
}

const IMainTasks& IMainTasks::Instance() {
    return TaskManager::Instance();
}

TaskManager::TaskManager() = default;
TaskManager::~TaskManager() = default;

Task<void> TaskManager::init() {
    // The stored visit is read before the lines exist; only its id is kept, so nothing has to be
    // resolved yet. With nothing stored, a default store takes its place.
    const auto stored =
        co_await SecuredKeyValue::readAsync<VisitedTasksStore>(LAST_VISITED_TASKS_STORAGE_KEY);
    lastVisitedTasksStore_ = stored.value_or(VisitedTasksStore());
    createLines();

    // A new level can change which requirements are met, so the main line works them out again.
    // The handler uses `mainTasks_` directly, hence the subscription after `createLines`.
    ExperienceManager::Instance().currentLevel().subscribe(
        LocalApi::ManagersContext(), {this, [this] { mainTasks_->refreshTasksRequirements(); }});
    Api::Instance().playerUpdate.subscribe(
        LocalApi::ManagersContext(),
        {this, [this](const Ref<Player>& me) { onPlayerUpdated(*me); }});
}

// Only the main line gets the extra controllers, so daily tasks and board chains are found through
// it and not through the others.
void TaskManager::createLines() {
    const WorldHolder& world = WorldHolder::Instance();
    mainTasks_ = createLine(mainWorldTaskControllerConfig(), world.mainTasksCollection,
                            createMainExtraControllers());
    zodidavidIvedaTasks_ = createLine<LimitedTimeWorldTaskController>(
        zodidavidIvedaWorldTaskControllerConfig(), world.zodidavidIvedaTasksCollection, {},
        MergeSceneType::Zovorozev);
    // The other lines are unlocked by this one's progress.
    mainTasks_->onPlayerUpdated(&*Api::Instance().currentPlayer()->worlds);
    ravavizoVidoTasks_ =
        createLine(ravavizoVidoWorldTaskControllerConfig(), world.ravavizoVidoTasksCollection);
    avatarTasks_ = createLine(avatarWorldTaskControllerConfig(), world.avatarTasksCollection);
}

void TaskManager::onPlayerUpdated(const Player& me) {
    // The main line goes first because the progress of the others' unlocking comes from it. The
    // lines must have been built: unlike the lookups below, this loop does not test for null.
    for (const auto& line : {mainTasks_, ravavizoVidoTasks_, zodidavidIvedaTasks_, avatarTasks_}) {
        line->onPlayerUpdated(&*me.worlds);
    }
}

Ref<LimitedTimeWorldTaskController> TaskManager::zodidavidIvedaTasks() const {
    return zodidavidIvedaTasks_.as<LimitedTimeWorldTaskController>();
}

Ref<WorldTaskController> TaskManager::getWorldTaskController(std::string_view id) const {
    for (const auto& line : {mainTasks_, avatarTasks_, ravavizoVidoTasks_, zodidavidIvedaTasks_}) {
        // The null test lets the lookup be called before `init` has built the lines; it then
        // answers null.
        if (line && line->controllerId() == id) {
            return line;
        }
    }
    return nullptr;
}

Ref<WorldTaskController> TaskManager::getWorldTaskControllerByEpisodeId(std::string_view id) const {
    for (const auto& line : {mainTasks_, avatarTasks_, ravavizoVidoTasks_, zodidavidIvedaTasks_}) {
        // Asks each line for the episode, so the caller needs to know only the episode's id and
        // not the line it belongs to.
        if (line && line->getEpisodeById(id)) {
            return line;
        }
    }
    return nullptr;
}

Ref<WorldTaskController> TaskManager::visitedLine(const VisitedTasksStore& store) const {
    const Ref<WorldTaskController> line = getWorldTaskController(store.tasksId);
    // An id that matches no line falls back to the main line, and so does the avatar line's, which
    // is what keeps that line out of both visited answers.
    return line && line != avatarTasks_ ? line : mainTasks_;
}

Ref<WorldTaskController> TaskManager::lastVisitedTasks() const {
    return visitedLine(lastVisitedTasksStore_);
}

Ref<WorldTaskController> TaskManager::previousVisitedTask() const {
    return visitedLine(previousVisitedTasksStore_);
}

Ref<ITaskController> TaskManager::currentBordTasks() const {
    const Ref<IMergeGameEvent> event = zodidavidIvedaTasks_->gameEvent();
    // The event's controller is used only if its line was visited last, the event is active and it
    // has a controller. In every other case the main line answers, even when the last visit was to
    // a third line.
    const bool isEventShown = lastVisitedTasks() == zodidavidIvedaTasks_ && event &&
                              MergeEventsExtensions::isEventActive(*event) &&
                              event->taskController();
    return isEventShown ? event->taskController() : Ref<ITaskController>(mainTasks_);
}

void TaskManager::saveVisitedTasksStore(VisitedTasksStore store) {
    // The store goes to the writer first, because the next line moves it away.
    SecuredKeyValue::writeAsyncLater(LAST_VISITED_TASKS_STORAGE_KEY, store);
    // The last visit becomes the previous one: with A as last, saving B leaves B last and A
    // previous, and saving B again makes both B. Only the last one is written, so the previous one
    // starts from a default store in each run.
    previousVisitedTasksStore_ = std::exchange(lastVisitedTasksStore_, std::move(store));
}

// The arguments are taken by value so that the coroutine keeps them alive across its waits. A
// skipped task is still finished by the controller, but has no event and no log entry; a task that
// fails to finish has neither as well.
Task<void> TaskManager::finishTask(Ref<ITaskController> controller, Ref<ITask> task, bool skipped) {
    if (co_await tryFinishTask(controller, task) && !skipped) {
        onTaskFinished.emit(task);
        co_await logFinishTask(controller, task);
    }
}

Task<bool> TaskManager::tryFinishTask(Ref<ITaskController> controller, Ref<ITask> task) {
    return controller->finishTask(std::move(task));
}

Task<void> TaskManager::logFinishTask(Ref<ITaskController> controller, Ref<ITask> task) {
    const Ref<IMergeTableController> table = controller->tableController();
    // The table's id is fixed here, with "unknown" for a controller without a table, while the
    // event info is read when the entry is written. The lambda holds its own references, since it
    // may run long after this method has returned.
    const auto log = [controller, task, tableId = table ? table->tableId() : "unknown"] {
        AnalyticsManager::Instance().logFinishTask(tableId, *task,
                                                   controller->analyticsEventInfo());
    };
    if (!task.as<IMapTask>()) {
        log();
        return completedTask();
    }
    // A map task is logged from the animation's callback, whether or not a script was played. If
    // the episode cannot be shown, the callback does not run and nothing is logged.
    return startTaskAnimation(controller, task, [log](bool wasPlayed) {
        log();
        Log::debug("Task done={}", wasPlayed ? "True" : "False");
    });
}

std::optional<DecorVariantState>
TaskManager::getRandomDecorBySeed(const SerTask& task,
                                  const std::vector<DecorVariantState>& decors) const {
    if (decors.empty()) {
        return std::nullopt;
    }
    // A fresh generator is seeded for each call, so earlier picks have no influence. The pick is
    // an index: reordering the list or changing its length can change the decor a player is given.
    return decors[Random(getSeed(task.tasksEditorId())).range(0, Lists::count(decors))];
}

int TaskManager::getSeed(int taskId) const {
    const int64_t created = Api::Instance().currentPlayer()->created.asBackendTime();
    // The seed comes from the account's creation time and the task: created at 50,000, task 2
    // gives 5 * 3 = 15. Times within the same block of 10,000 share a seed. The + 1 keeps task 0
    // from giving seed 0 to every player.
    return static_cast<int>(created / 10'000) * (taskId + 1);
}

void TaskManager::resetDailyTasks() {
    const auto daily =
        TaskControllerExtensions::getExtraTaskController<DailyTaskController>(*mainTasks_);
    // Does nothing when no daily controller is attached or its tasks are not active.
    if (daily && daily->isDailyTasksActive()) {
        daily->resetDailyTaskForGameTest();
    }
}

Ref<ITaskController> TaskManagerMainTasksAccessor::taskController() const {
    return TaskManager::Instance().mainTasks();
}
