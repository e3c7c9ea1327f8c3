/*
 * Keeps the task strip in step with the active tasks and makes its animated changes take turns. A
 * published list goes through planRender and the panel lock to renderTasks, which reuses, creates
 * and removes widgets by task id and then calls reorderTasks. Table changes lead to reorderTasks
 * alone, which sorts the strip and plans a scroll to its start when a task becomes ready. Changes
 * from planVisibility and planScrollToStart queue on the same lock, while immediate ones and the
 * first render skip it.
 */
#include "board_scene/tasks/tasks_view.h"

#include <algorithm>

#include "board/game/merge_game_runner.h"
#include "board/game/merge_input_handler.h"
#include "board/offers/board_task_item_offer_manager.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/merge_user_input.h"
#include "framework/ui/ui_kit_extensions.h"
#include "world/board_tasks/board_tasks_skip_manager.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

REGISTER_COMPONENT(TasksView);

namespace {

constexpr float SCROLL_STRENGTH = 8;
constexpr Vec2 HALF_CELL{0.5f, 0.5f};

Task<void> removeWidget(Ref<TasksViewWidget> widget) {
    co_await widget->hide(false);
    widget->sceneObject().destroy();
}

Task<void> scrollTo(Ref<ScrollView> view, Ref<SceneObject> target, float strength) {
    co_await UiKitExtensions::smoothCenterOnAsync(*view, *target, strength);
}

} // namespace

TasksView::TasksView() = default;
TasksView::~TasksView() = default;

void TasksView::configure(const Attributes& attributes) {
    attributes.read("heroTaskTemplate", tasksTemplates_.heroTaskTemplate);
    attributes.read("dailyTaskTemplate", tasksTemplates_.dailyTaskTemplate);
    attributes.read("dailyMultiTaskTemplate", tasksTemplates_.dailyMultiTaskTemplate);
    attributes.read("tournamentTaskTemplate", tasksTemplates_.tournamentTaskTemplate);
}

void TasksView::onCreated() {
    pendingContentWidget_->init(*this, true);
}

void TasksView::setTheme(const MergeSceneTheme& theme) {
    sceneTheme_ = &theme;
    pendingContentWidget_->setTheme(theme);
}

void TasksView::init(Ref<ITaskController> newTasksController, MergeGameRunner& newGameRunner,
                     MergeUserInput& userInput) {
    // Stored before anything is rendered, as new widgets fetch the controller in onInit and
    // renderTasks calls the game runner.
    taskController_ = std::move(newTasksController);
    gameRunner_ = &newGameRunner;
    userInput_ = &userInput;
    BoardTasksSkipManager::Instance().tryResetSkipStatus();
    BoardTaskItemOfferManager::Instance().refreshItemOffers();

    const auto& activeTasks = taskController_->activeLevelTasks();
    activeTasks.subscribe(
        this, [this](const BoardTaskList& tasks) { planRender(tasks); }, SKIP_INITIAL);
    // Set-up renders directly, without the lock, and from a copy, so that a list published
    // meanwhile cannot alter the one being walked.
    renderTasks(BoardTaskList(activeTasks.value()), true);
    scrollView_->resetPosition();
    if (trainWidget_) {
        if (gameRunner_->features().trainFeature) {
            trainWidget_->init(*this, true);
        } else {
            trainWidget_->sceneObject().setActive(false);
        }
    }

    taskController_->tableController()->onItemsOnTableChanged().subscribe(
        this, [this] { panelLocker_.planAction({this, [this] { reorderTasks(); }}); },
        SKIP_INITIAL);
    scrollView_->dragStarted.add(this, [this] {
        if (gameRunner_) {
            gameRunner_->inputHandler().triggerTouchStart(std::nullopt);
        }
    });
}

// Those who wait for the lock wake in no fixed order, so the first to wake renders for all.
void TasksView::planRender(const BoardTaskList& newTasks) {
    // If three lists arrive during one hand-in, three actions are planned; the first to run
    // renders all three in order and the others find the vector empty.
    waitingLists_.push_back(newTasks);
    const auto renderWaitingLists = [this] {
        while (gameRunner_ && !waitingLists_.empty()) {
            const BoardTaskList oldest = std::move(waitingLists_.front());
            waitingLists_.erase(waitingLists_.begin());
            renderTasks(oldest, false);
        }
    };
    panelLocker_.planAction({this, renderWaitingLists});
}

void TasksView::renderTasks(const BoardTaskList& newTasks, bool isInitial) {
    // What is still in leaving after the loop has lost its task. With A and B visible and a new
    // list of B and C, B moves back with its widget, C gets a new one and A is removed.
    auto leaving = std::exchange(visibleItems_, {});
    for (const Ref<IBoardTask>& task : newTasks) {
        const std::string id = task->taskId();
        if (leaving.contains(id)) {
            visibleItems_[id] = leaving[id];
            leaving.erase(id);
        } else if (!task->isMultiTaskPart() && !visibleItems_.contains(id)) {
            // Parts of a multi-task get no widget of their own, and a repeated id is skipped
            // because its widget is already in visibleItems_.
            visibleItems_[id] = createWidget(task, *table_, isInitial);
            visibleItems_[id]->show(isInitial);
        }
    }
    for (const auto& [id, widget] : leaving) {
        // Not awaited: the widget stays a child of the strip while it shrinks, so reorderTasks
        // still sorts it.
        removeWidget(widget);
    }
    reorderTasks();
    gameRunner_->refreshTutorials();
}

Ref<IBoardSingleTaskWidget> TasksView::createWidget(const Ref<IBoardTask>& task,
                                                    SceneObject& holder, bool isInitial) {
    const auto widget =
        instantiate<IBoardSingleTaskWidget>(task->getTaskTemplate(tasksTemplates_), holder);
    widget->sceneObject().setName(task->taskId());
    // init gives the widget its panel, which setTask relies on; hiding it at once lets a later
    // show grow it from nothing.
    widget->init(*this, isInitial);
    widget->hide(true);
    widget->setTask(task);
    return widget;
}

IBoardSingleTaskWidget* TasksView::getWidget(const IBoardTask& task) const {
    return visibleItems_.valueOr(task.taskId(), nullptr).get();
}

void TasksView::reorderTasks() {
    if (panelLocker_.isBlocked() || !gameRunner_) {
        return;
    }
    struct TaskItem {
        int order;
        Ref<SceneObject> transform;
    };
    std::vector<TaskItem> items;
    bool hasNewlyCompletable = false;
    for (const Ref<SceneObject>& child : table_->children()) {
        items.push_back({child->component<TasksViewWidget>()->order(), child});
        if (const auto* widget = child->component<IBoardSingleTaskWidget>()) {
            // The |= always makes the call, whereas || would stop at the first hit and leave later
            // tasks unrecorded in completableTasksIDs_.
            hasNewlyCompletable |= processTaskIfCompletable(*widget->task());
            for (const Ref<IBoardTask>& subtask : widget->subtasks()) {
                hasNewlyCompletable |= processTaskIfCompletable(*subtask);
            }
        }
    }
    // Highest order first, and equal ones keep their places: orders 3, 1'000'000 and 3 put the
    // pending reward first, then the two 3s as they stood.
    std::ranges::stable_sort(items, std::greater(), &TaskItem::order);
    for (int index = 0; const TaskItem& item : items) {
        item.transform->setSiblingIndex(index++);
    }
    // Most moves change no task's place or look, and the strip then stands as it was placed.
    if (table_->hasLayoutChanges()) {
        table_->reposition();
    }
    if (hasNewlyCompletable) {
        planScrollToStart();
    }
}

bool TasksView::processTaskIfCompletable(const IBoardTask& boardTask) {
    const std::string id = boardTask.taskId();
    if (!TaskManager::Instance().mainTasks()->canFinishTask(boardTask)) {
        // Forgetting the id lets the same task count as new when it becomes ready again.
        completableTasksIDs_.erase(id);
        return false;
    }
    return completableTasksIDs_.insert(id);
}

void TasksView::hideWidget(TasksViewWidget& widget, bool immediate) {
    planVisibility(widget, false, immediate);
}

void TasksView::showWidget(TasksViewWidget& widget, bool immediate) {
    planVisibility(widget, true, immediate);
}

void TasksView::planVisibility(TasksViewWidget& widget, bool isWanted, bool immediate) {
    // Read when the action runs, not when it is planned. After a hide and then a show planned
    // under one lock, both actions see true and show the widget, so the hide never plays.
    widget.isWanted_ = isWanted;
    const auto apply = [widget = Ref(&widget), immediate] {
        return widget->isWanted_ ? widget->show(immediate) : widget->hide(immediate);
    };
    if (immediate) {
        apply();
    } else {
        panelLocker_.planActionAsync(apply);
    }
}

bool TasksView::isPendingContentVisible() const {
    return scrollView_->isInClipRegion(pendingContentWidget_->sceneObject().worldPosition());
}

void TasksView::planScrollToStart() {
    const auto scrollToStart = [this] {
        return scrollTo(scrollView_.get(), &pendingContentWidget_->sceneObject(), SCROLL_STRENGTH);
    };
    if (!isPendingContentVisible()) {
        panelLocker_.planActionAsync({this, scrollToStart});
    }
}

Task<void> TasksView::centerScrollOnTask(Ref<IBoardTask> task, float smoothStrength) {
    const Ref widget = getWidget(*task);
    // The wait may outlast the widget, hence the isAlive check after it and not before.
    if (widget && co_await panelLocker_.waitForUnblock() && widget.isAlive()) {
        co_await scrollTo(scrollView_.get(), &widget->sceneObject(), smoothStrength);
    }
}

TasksViewWidget* TasksView::trainWidget() const {
    return trainWidget_ && trainWidget_->sceneObject().isActiveInTree() ? trainWidget_.get()
                                                                        : nullptr;
}

Task<void> TasksView::scrollToTrainWidget() {
    const Ref<TasksView> self(this);
    if (co_await panelLocker_.waitForUnblock() && trainWidget_) {
        co_await scrollTo(scrollView_.get(), &trainWidget_->sceneObject(), 8);
    }
}

Task<void> TasksView::flyAndRemoveItems(std::vector<FinishAnimationParameters> itemsToRemove) {
    for (FinishAnimationParameters& item : itemsToRemove) {
        // Turns a world position into board coordinates, moved back by half a cell: a converted
        // point of (3.5, 2.5) becomes (3, 2).
        item.destination = userInput_->getGlobalPointCoordinates(item.destination) - HALF_CELL;
    }
    return gameRunner_->mergeMechanics().flyAndRemoveItems(std::move(itemsToRemove));
}
