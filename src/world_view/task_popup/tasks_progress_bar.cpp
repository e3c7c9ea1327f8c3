/*
 * Draws an episode's progress as a bar with a runner at its tip, a pin for each task group and, if
 * the theme asks for them, reward icons. Positions are counted in tasks: progressPerOneTask_ turns
 * a count into a fraction of the bar, and xOfProgress turns that into an x. init binds a
 * controller and builds everything, reInit swaps the controller behind a fade, and completeTask
 * moves the bar on by one task and rebuilds the pins and rewards. The runner follows the bar's
 * value in onLateUpdate, so it needs no animation of its own.
 */
#include "world_view/task_popup/tasks_progress_bar.h"

#include "core/tween/tween_manager.h"
#include "platform/base/lists.h"
#include "world/content/episode_info.h"
#include "world/lines/world_task_controller.h"
#include "world_view/task_popup/pin_rows.h"
#include "world_view/task_popup/tasks_progress_marks.h"

REGISTER_COMPONENT(TasksProgressBar);

namespace {

constexpr float FADE_SECONDS = 0.16f;
constexpr float ADVANCE_SECONDS = 0.3f;
// Where a reward sits on its task's stretch of the bar.
constexpr float TASK_CENTER = 0.5f;
constexpr float TASK_END = 1;

// An empty name keeps the widget's present image, so a theme replaces only what it names.
void dress(SpriteWidget& widget, const std::string& image) {
    if (!image.empty()) {
        widget.setImage(image);
    }
}

/// Rewards beyond the list share its last icon.
std::string milestoneIcon(const EpisodeTheme& theme, size_t index) {
    const std::vector<std::string>& icons = theme.milestoneRewardsIcons;
    // With 3 icons, the reward at index 4 gets icon 2. The empty list is handled first, since its
    // size minus one would wrap around to a huge index.
    return icons.empty() ? "" : icons[std::min(index, icons.size() - 1)];
}

} // namespace

TasksProgressBar::TasksProgressBar() = default;
TasksProgressBar::~TasksProgressBar() = default;

void TasksProgressBar::init(const Ref<ITaskController>& controller, SceneObject& infoWidgetPlace) {
    infoWidgetPlace_ = &infoWidgetPlace;
    const auto line = controller.as<WorldTaskController>();
    // Kept only for a world line that has a current episode. Otherwise the bar is hidden and the
    // null controller makes completeTask return early, so the building methods can rely on an
    // episode.
    taskController_ = line && line->currentEpisodeInfo() ? line : nullptr;
    barHolderNode_->setActive(taskController_ != nullptr);
    if (!taskController_) {
        return;
    }
    const EpisodeInfo& episode = *taskController_->currentEpisodeInfo();
    const int total = episode.tasks().getTotalTasks();
    const int done = EpisodeTaskControllerExtensions::getCurrentEpisodeDoneTasks(*taskController_);
    // With 8 tasks and 2 done, a task is worth 0.125 and the bar starts at 0.25. An episode
    // without tasks gets 0 in place of a division by zero.
    progressPerOneTask_ = total > 0 ? 1.0f / static_cast<float>(total) : 0;
    progressRunner_->setValue(progressPerOneTask_ * static_cast<float>(done));
    applyTheme(episode.package().theme);
    // Pins and rewards take their x from the width of the bar's front, so the layout runs before
    // they are built.
    sceneObject().layOut();
    buildComponents();
}

Task<void> TasksProgressBar::reInit(Ref<ITaskController> controller) {
    if (taskController_ && taskController_->controllerId() == controller->controllerId()) {
        co_return;
    }
    UTweenManager& tween = UTweenManager::of(*this);
    if (co_await tween.runActionAsync(barHolderNode_,
                                      UTweenAction::FadeToWidget(FADE_SECONDS, 0))) {
        // The contents change while the holder is faded out, so the player does not see the swap.
        init(controller, *infoWidgetPlace_);
        co_await tween.runActionAsync(barHolderNode_, UTweenAction::FadeToWidget(FADE_SECONDS, 1));
    }
}

Task<void> TasksProgressBar::completeTask(Ref<ITask> task) {
    if (!taskController_ || task->getTaskType() != TaskType::WorldTask) {
        co_return;
    }
    // The target is relative to the value on show: with 8 tasks, 0.25 advances to 0.375.
    const auto advance =
        UTweenAction::ProgressTo(ADVANCE_SECONDS, progressRunner_->value() + progressPerOneTask_);
    if (!co_await UTweenManager::of(*this).runActionAsync(progressRunner_, advance)) {
        co_return;
    }
    // Rebuilding replaces the pins, so currentGroupPin_ is used only after it, when it refers to a
    // new one.
    buildComponents();
    const EpisodeTasksGroup* group = taskController_->currentTasksGroup();
    // Plays when at most one task of the group is not counted as done: of 3 tasks, 2 done leave 1
    // and the pin animates, while 1 done leaves 2 and it does not.
    if (group && currentGroupPin_ &&
        Lists::count(group->tasks) - taskController_->getGroupDoneTasks(*group) <= 1) {
        currentGroupPin_->completePinAnimation();
    }
}

void TasksProgressBar::onLateUpdate() {
    progressBarRunner_->setX((progressRunner_->value() - 0.5f) * progressBarFront_->width());
}

void TasksProgressBar::applyTheme(const EpisodeTheme& theme) {
    dress(*progressRunner_, theme.progressBarBackground);
    dress(*progressBarFront_, theme.progressBarFront);
    dress(*progressBarRunner_, theme.progressBarRunner);
}

// The x is measured from the bar's middle and takes fractions of a task: with 8 tasks on a bar 400
// wide, 2 tasks give -100 and 2.5 give -75.
float TasksProgressBar::xOfProgress(float tasks) const {
    return (tasks * progressPerOneTask_ - 0.5f) * progressBarFront_->width();
}

void TasksProgressBar::buildComponents() {
    componentsHolder_->destroyChildren();
    // The pin it referred to has just been destroyed; buildGroupPins sets it again if it meets the
    // current group.
    currentGroupPin_ = nullptr;
    buildGroupPins();
    if (taskController_->currentEpisodeInfo()->package().theme.showRewardsOnProgressBar) {
        buildMilestoneRewards();
    }
}

void TasksProgressBar::buildGroupPins() {
    const EpisodeInfo& episode = *taskController_->currentEpisodeInfo();
    std::vector<TasksGroupPin*> pins;
    std::vector<float> middles;
    float tasksBefore = 0;
    for (const EpisodeTasksGroup& group : episode.tasksGroups()) {
        // The separator stands at the start of a group, and the first needs none at the bar's left
        // end.
        if (tasksBefore > 0) {
            const auto separator =
                instantiate<SpriteWidget>("progressSeparator", *componentsHolder_);
            separator->setX(xOfProgress(tasksBefore));
            dress(*separator, episode.package().theme.progressBarSeparator);
        }
        const auto tasks = static_cast<float>(group.tasks.size());
        const auto pin = instantiate<TasksGroupPin>("tasksGroupPin", *componentsHolder_);
        pin->init(group.taskType, taskController_->isTasksGroupFinished(group));
        // The current group is recognised by its address, so the loop has to go over the episode's
        // own groups by reference; a copy would never match.
        if (&group == taskController_->currentTasksGroup()) {
            currentGroupPin_ = pin;
            pin->sceneObject().asWidget()->setRelativeDepth(1);
        }
        pins.push_back(pin.get());
        // The pin prefers the middle of its group's stretch: 4 tasks after the first 2 put it at 4
        // tasks.
        middles.push_back(xOfProgress(tasksBefore + tasks / 2));
        tasksBefore += tasks;
    }
    if (pins.empty()) {
        return;
    }
    // Placing waits until all the pins exist, because each position depends on the neighbours. The
    // first pin's size is used for the whole row, and the places come back in the order of the
    // middles.
    const PinRows rows = placePins(middles, pins.front()->size(), progressBarFront_->width() / 2);
    for (size_t i = 0; i < pins.size(); ++i) {
        pins[i]->standAt(rows.places[i].x, rows.places[i].y, rows.scale);
    }
}

void TasksProgressBar::buildMilestoneRewards() {
    const EpisodeInfo& episode = *taskController_->currentEpisodeInfo();
    const EpisodeTheme& theme = episode.package().theme;
    const SerTaskEpisode& list = episode.tasks().tasksList;
    // A reward's x is its task's index in the episode plus a place within that task's stretch:
    // index 3 stands at 4 tasks with TASK_END and at 3.5 with TASK_CENTER.
    const auto addReward = [&](const Ref<SerTask>& task, float place,
                               const TransactionBenefit& benefit, const std::string& icon,
                               PrizeInfoButton::Alignment alignment) {
        const auto reward =
            instantiate<TasksMilestoneReward>("milestoneReward", *componentsHolder_);
        reward->sceneObject().setX(
            xOfProgress(static_cast<float>(Lists::indexOf(list.tasks, task)) + place));
        reward->init(benefit, *infoWidgetPlace_, icon,
                     taskController_->isMapTaskDone(task->fullTaskId), alignment);
    };

    const std::vector<Ref<SerTask>>& milestones = episode.tasks().milestoneRewardTasks;
    for (size_t i = 0; i < milestones.size(); ++i) {
        addReward(milestones[i], TASK_END, *milestones[i]->milestoneBenefit,
                  milestoneIcon(theme, i), PrizeInfoButton::Alignment::Center);
    }
    // The reveal task's reward comes from the episode's own bonus, and an episode without such a
    // task gets none.
    if (const Ref<SerTask>* reveal = Lists::findIf(list.tasks, [](const Ref<SerTask>& task) {
            return task->episodeTaskType() == EpisodeTaskType::Reveal;
        })) {
        addReward(*reveal, TASK_CENTER, list.episodeRevealBonus, theme.revealRewardIcon,
                  PrizeInfoButton::Alignment::Left);
    }
}
