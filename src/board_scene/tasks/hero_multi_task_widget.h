#pragma once

#include "board_scene/tasks/single_task_widget.h"
#include "platform/base/weak.h"

class HeroMultiTaskWidget;

/// One part of a task that is made of several. It has no hero of its own, and leaves its parent's
/// list when it is finished.
class SubtaskWidgetBase : public SingleTaskWidget {
public:
    Task<void> showInPanel();
    Task<void> hideInPanel();

    Weak<HeroMultiTaskWidget> parentWidget;

private:
    Task<void> onTaskFinishAction() override;
};

/// A task that is made of several: one hero, and a list of the parts that folds out beside her.
class HeroMultiTaskWidget : public IBoardSingleTaskWidget {
public:
    void setTask(Ref<IBoardTask> newTask) override;
    BoardTaskList subtasks() const override;
    void finishSubtask(SubtaskWidgetBase& subtask);

    // Unless forced, these two do nothing while the panel lock is held.
    void showSubtasksPanel();
    void hideSubtasksPanel(bool force);

    Subject<> signalOnSubtaskCompleted;

protected:
    void onInit() override;
    void addSubtaskWidget(const Ref<IBoardTask>& newTask);
    virtual void onSubtaskCompleted();

private:
    /// Brings the list to the state that is wanted, one part after another.
    Task<void> animateSubtasks();
    void refreshCompleteTaskIcon();

    Child<BoardTaskHeroViewer> heroViewer_{this};
    Child<GGButton> showSubtasksButton_{this, "showSubtasks"};
    Child<GGButton> hideSubtasksButton_{this, "hideSubtasks"};
    Child<SceneObject> showSubtasksOverlay_{this, "showSubtasksOverlay"};
    Child<SceneObject> completeTaskIcon_{this, "ready"};
    Child<Table> table_{this, "subtasks"};

    std::vector<Ref<SubtaskWidgetBase>> subtaskWidgets_;
    bool isSubtasksPanelOpened_ = false;
    bool isSubtasksAnimationRunning_ = false;
};
