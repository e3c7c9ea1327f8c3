/*
 * Runs a list of subtask widgets that unfolds and folds under one hero. Buttons, a touch on the
 * board and the end of the last part only set the wanted state, and a single running
 * animateSubtasks carries it out. A finished part reports to its parent, which drops it from the
 * list, destroys it and announces it. The ready icon and the hero's mood are worked out again when
 * the board changes, a part is added or the animation ends.
 */
#include "board_scene/tasks/hero_multi_task_widget.h"

#include <algorithm>

#include "board/game/merge_game_runner.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/tasks/tasks_view.h"

namespace {

// This is for each part, and they move in turn, so five parts take about 0.2 seconds.
constexpr float FOLD_SECONDS = 0.04f;

} // namespace

Task<void> SubtaskWidgetBase::showInPanel() {
    return scaleTo(1, FOLD_SECONDS);
}

Task<void> SubtaskWidgetBase::hideInPanel() {
    return scaleTo(0, FOLD_SECONDS);
}

Task<void> SubtaskWidgetBase::onTaskFinishAction() {
    co_await SingleTaskWidget::onTaskFinishAction();
    co_await hide(false);
    // The parent destroys this widget in finishSubtask, so that call has to stay the last step.
    // The parent is held weakly and may be gone after the waits.
    if (parentWidget) {
        parentWidget->finishSubtask(*this);
    }
}

void HeroMultiTaskWidget::onInit() {
    showSubtasksButton_->signalOnClick().AddListener(this, [this] { showSubtasksPanel(); });
    hideSubtasksButton_->signalOnClick().AddListener(this, [this] { hideSubtasksPanel(false); });
    parent().taskController()->tableController()->onItemsOnTableChanged().subscribe(
        this, [this] { refreshCompleteTaskIcon(); });
    parent().gameRunner().mergeMechanics().signalOnBoardTouched.subscribe(
        this, [this] { hideSubtasksPanel(false); });
}

void HeroMultiTaskWidget::setTask(Ref<IBoardTask> newTask) {
    IBoardSingleTaskWidget::setTask(newTask);
    heroViewer_->init(newTask->hero(), isInitialTask());
}

BoardTaskList HeroMultiTaskWidget::subtasks() const {
    BoardTaskList tasks;
    for (const Ref<SubtaskWidgetBase>& widget : subtaskWidgets_) {
        tasks.push_back(widget->task());
    }
    return tasks;
}

void HeroMultiTaskWidget::addSubtaskWidget(const Ref<IBoardTask>& newTask) {
    const auto widget = parent().createWidget(newTask, *table_, true).as<SubtaskWidgetBase>();
    widget->parentWidget = this;
    // Counting equal orders too puts a new part after those of the same order. Beside orders 1, 3
    // and 5, a new 3 gets index 2. Only the scene is sorted: subtaskWidgets_ keeps the order of
    // arrival, in which the parts also fold.
    const auto earlier = std::ranges::count_if(
        subtaskWidgets_, [&](const auto& other) { return other->order() <= widget->order(); });
    widget->sceneObject().setSiblingIndex(static_cast<int>(earlier));
    subtaskWidgets_.push_back(widget);
    refreshCompleteTaskIcon();
}

void HeroMultiTaskWidget::finishSubtask(SubtaskWidgetBase& subtask) {
    // Taken out before the signal, so that listeners who ask for subtasks no longer get the
    // finished one.
    std::erase(subtaskWidgets_, &subtask);
    subtask.sceneObject().destroy();
    signalOnSubtaskCompleted.emit();
    onSubtaskCompleted();
}

void HeroMultiTaskWidget::onSubtaskCompleted() {
    if (subtaskWidgets_.empty()) {
        hideSubtasksPanel(true);
    }
}

void HeroMultiTaskWidget::showSubtasksPanel() {
    if (!isSubtasksPanelOpened_ && !parent().panelLocker().isBlocked()) {
        isSubtasksPanelOpened_ = true;
        animateSubtasks();
    }
}

void HeroMultiTaskWidget::hideSubtasksPanel(bool force) {
    // Force skips both checks, so the list folds after its last part even while the lock is held.
    if (force || (isSubtasksPanelOpened_ && !parent().panelLocker().isBlocked())) {
        isSubtasksPanelOpened_ = false;
        animateSubtasks();
    }
}

Task<void> HeroMultiTaskWidget::animateSubtasks() {
    // A second call leaves at once. The one already running sees the changed wish at the end of
    // its pass.
    if (std::exchange(isSubtasksAnimationRunning_, true)) {
        co_return;
    }
    showSubtasksOverlay_->setActive(false);
    hideSubtasksButton_->sceneObject().setActive(false);
    table_->setActive(true);

    bool opens;
    do {
        opens = isSubtasksPanelOpened_;
        // Walks a copy, because parts can be added or finished during the waits, which would
        // invalidate iterators into the member.
        for (const Ref<SubtaskWidgetBase>& widget : std::vector(subtaskWidgets_)) {
            co_await (opens ? widget->showInPanel() : widget->hideInPanel());
        }
    } while (opens != isSubtasksPanelOpened_);
    if (isGone()) {
        co_return;
    }

    // Nothing is awaited between the last check of the wish and this line, so no request can fall
    // between them.
    isSubtasksAnimationRunning_ = false;
    table_->setActive(opens);
    hideSubtasksButton_->sceneObject().setActive(opens);
    showSubtasksOverlay_->setActive(!opens);
    refreshCompleteTaskIcon();
}

void HeroMultiTaskWidget::refreshCompleteTaskIcon() {
    // One part that can be finished is enough.
    const bool isAnyReady = std::ranges::any_of(subtaskWidgets_, [this](const auto& widget) {
        return parent().taskController()->canFinishTask(*widget->task());
    });
    completeTaskIcon_->setActive(isAnyReady);
    heroViewer_->refreshViewer(isAnyReady ? WidgetLayout::CanComplete : WidgetLayout::Normal);
}
