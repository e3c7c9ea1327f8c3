#pragma once

#include "app/widgets/candy_button.h"
#include "platform/base/cancellation.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "task_catalog/task_controller.h"

class TaskPopUpTabTasks;

/// Whether a row's task is still to be done.
NAMED_ENUM(TaskButtonMode, DoIt = 2, Done = 4);

/// One task in a list of the task pop-up.
class TaskOneRow : public Component {
public:
    void init(TaskPopUpTabTasks& parent, Ref<ITaskController> taskController, Ref<ITask> task);

    // The end of a finished task's row, in order.

    /// Takes on its finished look.
    virtual Task<void> prepareToRemove();
    /// The price flies into it, and then the prizes fly out.
    Task<void> showItemsFlyAnimation(CancellationToken token) const;
    /// Fades out and destroys itself.
    Task<void> removeTask();

protected:
    /// Fills the row. Throws for a kind of task that it cannot show.
    virtual void createRow() = 0;

    /// Makes a button start the task. It is grey, but still answers, while that cannot be finished.
    void connectDoItButton(CandyButton& button);
    void showPrizes();
    TaskPopUpTabTasks& parent() const { return *parent_; }

    Ref<ITaskController> taskController_;
    Ref<ITask> task_;

private:
    Task<void> flyPrizes() const;

    OptionalChild<StateLayout> buttonsLayout_{this, "buttons"};
    OptionalChild<SceneObject> coinsDestination_{this, "coinsDestination"};
    OptionalChild<SceneObject> prizeViewers_{this, "prizes"};
    Weak<TaskPopUpTabTasks> parent_;
};

/// The row of a map task: its picture, its title, its prizes and its price.
class TaskPopUpOneRow : public TaskOneRow {
public:
    /// The one of its two buttons that it shows.
    CandyButton& doItButton() const;

private:
    void createRow() override;
    bool hasLabelButton() const;

    Child<SpriteWidget> background_{this};
    Child<SpriteWidget> taskIcon_{this, "taskIcon"};
    Child<Label> taskShortTitle_{this, "taskTitle"};
    Child<StateLayout> doItButtonLayout_{this, "doItButtons"};
    Child<CandyButton> doItCoinsButton_{this, "doIt"};
    Child<CandyButton> doItLabelButton_{this, "go"};
};
