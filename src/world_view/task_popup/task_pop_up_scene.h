#pragma once

#include "app/prizes/transaction_item.h"
#include "app/scenes/task_controller_accessor.h"

class IMapTask;
class TaskIcon;

/// A scene over which the task pop-up can open.
class ITaskPopUpScene : public IScenePrizeDestinations, public ITaskControllerAccessor {
public:
    /// Null for a scene without a task button.
    virtual TaskIcon* taskIconButton() = 0;
    /// Just before the pop-up is asked for.
    virtual void onTaskPopUpOpened() = 0;
    /// The player has closed it.
    virtual void onTaskPopUpClosed() = 0;
    /// `selectedTask`, which may be empty, is listed first.
    virtual void openTasksPopUp(const Ref<IMapTask>& selectedTask) = 0;
};
