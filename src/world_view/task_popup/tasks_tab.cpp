/*
 * Fills the task lists of the pop-up and carries a tapped task through to its finish. A list
 * gathers pairs of task and controller once, in init, and every onShow builds fresh rows from
 * those same pairs. A tap goes to TaskManager, whose callback starts the finishing flow: the
 * pop-up locks, the progress bar and the row animate side by side, and the pop-up hides. The outer
 * page decides which line each of its two lists gets. init has to run before onShow, since the
 * pairs, the line and the pop-up are set there.
 */
#include "world_view/task_popup/tasks_tab.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_features.h"
#include "app/events/merge_game_event.h"
#include "app/loading/episode_downloads.h"
#include "app/scenes/map_scene.h"
#include "app/widgets/backward_timer.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_table_features.h"
#include "core/tween/tween_manager.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "world/content/episode_info.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"
#include "world_view/task_popup/task_one_row.h"
#include "world_view/task_popup/tasks_progress_bar.h"

REGISTER_COMPONENT(TaskPopUpTabTasks);
REGISTER_COMPONENT(TaskPopUpTasksTab);

namespace {

// Given to the task of the pop-up's current pin; the descending sort puts it ahead of tasks whose
// own priority is below 1000.
constexpr int CURRENT_PIN_PRIORITY = 1000;
/// The arrow leaves a player alone who has done more map tasks than this.
constexpr int TUTORIAL_DONE_TASKS = 4;
constexpr float ARROW_FADE_SECONDS = 0.5f;

const TasksTemplates ROW_TEMPLATES{.taskPopUpOneRowTemplate = "task_pop_up/rows#mapTask",
                                   .dailyTaskTemplate = "task_pop_up/rows#dailyTask",
                                   .dailyTimerTaskTemplate = "task_pop_up/rows#dailyTimerTask",
                                   .dailyVideoTaskTemplate = "task_pop_up/rows#dailyVideoTask",
                                   .crossPromoItemOneRowTemplate =
                                       "task_pop_up/rows#crossPromoTask"};

// Judged by the main story line, whichever line the list shows. Four finished map tasks still pass
// and five do not, and at least one map task must be ready to finish.
bool isTimeForTutorial() {
    const WorldTaskController& story = *TaskManager::Instance().mainTasks();
    return story.getDoneTasks(TaskType::WorldTask) <= TUTORIAL_DONE_TASKS &&
           story.readyToFinishMapTasks().value() > 0;
}

/// Nothing unless the event is running, and has tasks left to offer.
std::optional<BackendTime> zovorozevEventEnd() {
    const Ref<IMergeGameEvent> event =
        Provided<IMergeGameEvents>::get().activeEvent(MergeEventType::ZodidavidIveda);
    // The line is read before the event is checked, so it has to exist even while no event is
    // active.
    const Ref<LimitedTimeWorldTaskController> line = TaskManager::Instance().zodidavidIvedaTasks();
    const std::string& episodeId = line->currentEpisode().value();
    if (!event || !event->canContinuePlaying() || !GameFeatures::zovorozevEventFeature() ||
        episodeId.empty() || line->isEpisodeDone(episodeId)) {
        return std::nullopt;
    }
    return event->getEventEndTime();
}

} // namespace

TaskPopUpTasksTab::TaskPopUpTasksTab() = default;
TaskPopUpTasksTab::~TaskPopUpTasksTab() = default;

void TaskPopUpTasksTab::init(TaskPopUp& popUp, TaskPopUp::TaskTab firstTab) {
    const TaskManager& hub = TaskManager::Instance();
    const auto activeLine = popUp.activeTasksController().as<WorldTaskController>();
    // The line that the pop-up was opened for takes the main list only if its config allows it; a
    // line of another kind casts to null and the story's tasks are shown instead.
    mainTab_->init(popUp, activeLine && activeLine->config().isForNomineesTab ? activeLine
                                                                              : hub.mainTasks());

    const std::optional<BackendTime> eventEnd = zovorozevEventEnd();
    // The second list is initialised only here, so without an end time it has no line and must not
    // be shown.
    if (eventEnd) {
        lists_->setState("TwoLists");
        zovorozevTab_->init(popUp, hub.zodidavidIvedaTasks());
        zovorozevTimer_->startTimer(*eventEnd);
    }
    tabSwitcher_->init();
    // A request for the event's list is dropped once the event has nothing to offer, and the
    // switcher stays where its init put it.
    if (eventEnd && firstTab == TaskPopUp::TaskTab::Zovorozev) {
        tabSwitcher_->switchToTab(zovorozevTab_->tabId());
    }
}

TaskPopUpTabTasks::TaskPopUpTabTasks() = default;
TaskPopUpTabTasks::~TaskPopUpTabTasks() = default;

void TaskPopUpTabTasks::init(TaskPopUp& popUp, Ref<ITaskController> controller) {
    // Both fields come first because the steps below read them: sorting the tasks asks the pop-up
    // for its current pin.
    parentPopUp_ = &popUp;
    taskController_ = std::move(controller);

    // Extra controllers hear of the opening before tasks are collected, so a change that they make
    // to the active tasks at that point still reaches the list.
    for (const Ref<IExtraTaskController>& extra : taskController_->extraTaskControllers()) {
        extra->onTaskPopUpOpened();
    }
    buildTaskControllerTasks(taskController_);
    // Each controller's tasks are sorted on their own and then appended, so additional lines
    // always follow the main one, even when the pinned task is among theirs.
    for (const Ref<ITaskController>& additional : taskController_->additionalTaskControllers()) {
        buildTaskControllerTasks(additional);
    }
    showEpisode();
    tasksProgressBar_->init(taskController_, popUp.infoWidgetPlace());

    AnalyticsManager::Instance().logOpenTaskPopUp(Lists::count(taskPairs_), canFinishAnyTask());
    // The count at closing is that of the gathered pairs, while whether a task can be finished is
    // asked anew at that moment.
    popUp.signalOnClose.AddListener(this, [this] {
        AnalyticsManager::Instance().logCloseTaskPopUp(Lists::count(taskPairs_),
                                                       canFinishAnyTask());
    });
    scrollView_->dragStarted.add(this,
                                 [this] { parentPopUp_->infoWidgetPlace().destroyChildren(); });
    reloadEpisodeButton_->signalOnClick().AddListener(this, [this] { reloadEpisode(); });
}

void TaskPopUpTabTasks::showEpisode() {
    const auto line = taskController_.as<IEpisodeTaskController>();
    const Ref<EpisodeInfo> episode = line ? line->currentEpisodeInfo() : nullptr;
    // A line without episodes, or one with no current episode info, hides the header and leaves
    // its picture and title untouched.
    episodeHeader_->setActive(episode != nullptr);
    if (episode) {
        episodePicture_->setImage(episode->package().episodeRowBackground);
        episodeTitle_->setTextKey(episode->tasks().tasksList.episodeTitle);
    }
}

void TaskPopUpTabTasks::buildTaskControllerTasks(const Ref<ITaskController>& controller) {
    std::vector<TaskControllerTaskPair> pairs;
    for (const Ref<IMapTask>& task : controller->activeMapTasks().value()) {
        pairs.push_back({controller, task});
    }
    for (const Ref<ITask>& task : controller->activeMapExtraTasks().value()) {
        pairs.push_back({controller, task});
    }
    // Sorts this controller's batch before it joins taskPairs_, so the order of earlier batches is
    // not disturbed.
    Lists::sortByDescending(pairs, [this](const auto& pair) { return getTaskPriority(pair); });
    Lists::append(taskPairs_, pairs);
}

int TaskPopUpTabTasks::getTaskPriority(const TaskControllerTaskPair& pair) const {
    const Ref<IMapTask>& pin = parentPopUp_->currentPin();
    return pin && pin->taskId() == pair.task->taskId()
               ? CURRENT_PIN_PRIORITY
               : TaskControllerExtensions::getTaskPopUpPriority(*pair.taskController, *pair.task);
}

bool TaskPopUpTabTasks::canFinishAnyTask() const {
    return std::ranges::any_of(taskPairs_, [](const TaskControllerTaskPair& pair) {
        return pair.taskController->canFinishTask(*pair.task);
    });
}

void TaskPopUpTabTasks::reloadEpisode() const {
    MapScene::openScene({.taskController = taskController_.as<WorldTaskController>(),
                         .forceDownloadEpisodeDependencies = true});
}

void TaskPopUpTabTasks::onShow() {
    TaskPopUpPage::onShow();
    // The page can be shown repeatedly, so the old rows go first; otherwise they would pile up
    // under the new ones.
    taskRows_.clear();
    itemsList_->destroyChildren();

    const TasksState state = currentState();
    tasksLayout_->setState(state);
    // After a failed download no rows are built even if there are tasks, which also keeps the
    // tutorial arrow hidden.
    if (state != TasksState::DownloadFailed) {
        for (const TaskControllerTaskPair& pair : taskPairs_) {
            Log::guard([&] { showOneTask(pair); });
        }
    }
    scrollView_->resetPosition();
    // Comes after the rows, because the arrow depends on whether taskRows_ has any.
    showTutorialArrow();
}

bool TaskPopUpTabTasks::listsTasks() const {
    const TasksState state = currentState();
    return state == TasksState::HasMainTasks || state == TasksState::HasSecondaryTasks;
}

TasksState TaskPopUpTabTasks::currentState() const {
    const auto line = taskController_.as<WorldTaskController>();
    // The order of the checks matters: a failed download wins over any tasks, and an empty list is
    // ruled out before the kinds of task are compared.
    if (line && IEpisodeDownloads::current().isEpisodeDependenciesDownloadFailed(
                    line->currentEpisode().value())) {
        return TasksState::DownloadFailed;
    }
    if (taskPairs_.empty()) {
        return TasksState::NoTasks;
    }
    // One map task is enough: one among three extra tasks gives HasMainTasks.
    const bool hasMapTask = std::ranges::any_of(taskPairs_, [](const auto& pair) {
        return pair.task->getTaskType() == TaskType::WorldTask;
    });
    return hasMapTask ? TasksState::HasMainTasks : TasksState::HasSecondaryTasks;
}

void TaskPopUpTabTasks::showOneTask(const TaskControllerTaskPair& pair) {
    const std::string rowTemplate = pair.task->getTaskTemplate(ROW_TEMPLATES);
    // A task without a template is logged and skipped, so a list that has tasks can still end up
    // with fewer rows, or none.
    if (rowTemplate.empty()) {
        Log::error("Task {} has no row template", pair.task->taskId());
        return;
    }
    const auto row = instantiate<TaskOneRow>(rowTemplate, *itemsList_);
    row->sceneObject().setName(pair.task->taskId());
    row->init(*this, pair.taskController, pair.task);
    taskRows_.set(pair.task->taskId(), row);
}

void TaskPopUpTabTasks::showTutorialArrow() {
    tutorialArrow_->setActive(!taskRows_.empty() &&
                              taskController_->tableController()->features().mainTutorials &&
                              isTimeForTutorial());
}

TaskOneRow* TaskPopUpTabTasks::getTutorialTaskRow() const {
    return taskRows_.empty() ? nullptr : taskRows_.begin()->second.get();
}

void TaskPopUpTabTasks::onTaskDoClick(const Ref<ITaskController>& controller,
                                      const Ref<ITask>& task) {
    // finishTask locks the pop-up while its animations run, so a second tap during them starts
    // nothing.
    if (parentPopUp_->isLocked() || parentPopUp_->hideStarted()) {
        return;
    }
    UTweenManager::of(*this).runAction(tutorialArrow_,
                                       UTweenAction::FadeToWidget(ARROW_FADE_SECONDS, 0));
    TaskManager::Instance().doTask(
        *controller, *task, [&] { finishTask(controller, task); }, "task_start");
}

Task<void> TaskPopUpTabTasks::finishTask(Ref<ITaskController> controller, Ref<ITask> task) {
    // The pop-up may be gone by the time the wait ends, so it is checked again before use.
    if (!co_await TaskManager::Instance().tryFinishTask(controller, task) || !parentPopUp_) {
        co_return;
    }
    // It ends with the pop-up, or with this flow however that ends.
    const Ref<ManualSubjectContext> finishing = createChildContext(parentPopUp_.get());
    GameSceneExtensions::blockAutoUpdate(*GameScene::activeScene(), finishing);
    parentPopUp_->lockPopUp(finishing);
    co_await whenAll(
        {progressBarAnimation(controller, task), finishTaskAnimation(controller, task)});
}

Task<void> TaskPopUpTabTasks::progressBarAnimation(Ref<ITaskController> controller,
                                                   Ref<ITask> task) {
    // The task may belong to an additional line, so the bar first moves to that line and only then
    // advances.
    co_await tasksProgressBar_->reInit(controller);
    tasksProgressBar_->completeTask(task);
}

Task<void> TaskPopUpTabTasks::finishTaskAnimation(Ref<ITaskController> controller,
                                                  Ref<ITask> task) {
    // Without a living row there is nothing to animate, and the pop-up hides at once.
    if (const Ref<TaskOneRow> row = taskRows_.valueOr(task->taskId()).lock()) {
        co_await removeTaskInteractive(row);
    }
    parentPopUp_->hide();
    co_await TaskManager::Instance().logFinishTask(controller, task);
}

Task<void> TaskPopUpTabTasks::removeTaskInteractive(Ref<TaskOneRow> row) {
    const CancellationToken token = getCancellationToken(parentPopUp_.get());
    co_await row->prepareToRemove();
    co_await nextFrame(token);
    // The pop-up can start to hide during the waits above; the items then do not fly.
    if (parentPopUp_->hideStarted()) {
        co_return;
    }
    co_await row->showItemsFlyAnimation(token);
    co_await row->removeTask();
    // Throwing here ends the caller too, before it reaches its own call to hide a pop-up that is
    // gone.
    token.throwIfCancelled();
}
