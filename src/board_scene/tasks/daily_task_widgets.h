#pragma once

#include "board_scene/tasks/hero_multi_task_widget.h"

class DailyTaskController;

NAMED_ENUM(DailyTaskMode, Active, Wait);

/// One of the day's tasks, in the list of the `DailyMultiTaskWidget`.
class DailySubtaskWidget : public SubtaskWidgetBase {
public:
    int order() const override;
};

/// The day's five tasks, with a count of those done and the time until the next five.
class DailyMultiTaskWidget : public HeroMultiTaskWidget {
public:
    int order() const override;
    void setTask(Ref<IBoardTask> newTask) override;

private:
    void onInit() override;
    void onSubtaskCompleted() override;
    void refreshProgress();

    Child<Label> completedTasksLabel_{this, "completedTasks"};
    Child<StateLayout> taskModeLayout_{this};
    Child<BackwardTimer> timer_{this, "nextDay"};
    Ref<DailyTaskController> dailyTaskController_;
};
