#pragma once

#include "core/callbacks/signal.h"
#include "platform/base/weak.h"
#include "platform/ui/widgets.h"
#include "task_catalog/task.h"

class GGButton;
class TasksView;
struct MergeSceneTheme;

/// Anything that stands in the task panel. It comes and goes by growing and shrinking, which moves
/// its neighbours aside.
class TasksViewWidget : public Component {
public:
    /// `isInitial`: it is part of the panel's set-up, and does not arrive during play.
    void init(TasksView& tasksView, bool isInitial);

    /// Higher ones stand further left.
    virtual int order() const = 0;
    Task<void> hide(bool immediate);
    Task<void> show(bool immediate);

    bool isInitialTask() const { return isInitialTask_; }

protected:
    virtual void onInit() = 0;
    TasksView& parent() const;
    /// Takes the place of any change of size that is under way.
    Task<void> scaleTo(float scale, float seconds);

private:
    friend class TasksView;

    Weak<TasksView> parent_;
    bool isInitialTask_ = false;
    /// The latest request that was planned through the panel lock.
    bool isWanted_ = true;
};

/// A widget of the task panel that shows one board task.
class IBoardSingleTaskWidget : public TasksViewWidget {
public:
    /// Called once, after `init`.
    virtual void setTask(Ref<IBoardTask> newTask) { task_ = std::move(newTask); }
    const Ref<IBoardTask>& task() const { return task_; }
    /// The parts of a task that is made of several.
    virtual BoardTaskList subtasks() const { return {}; }
    int order() const override;

    // For tutorials. Each is null for a task that is made of several.
    virtual GGButton* completeButton() const { return nullptr; }
    /// What stays within reach while the rest of the screen is blocked.
    virtual SceneObject* completeOverlay() const { return nullptr; }
    /// The player has asked about a required item.
    virtual SignalVoid* onInfoClick() const { return nullptr; }

private:
    Ref<IBoardTask> task_;
};
