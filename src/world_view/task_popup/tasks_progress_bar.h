#pragma once

#include "platform/base/task.h"
#include "platform/base/weak.h"
#include "platform/scene/component.h"

class ITask;
class ITaskController;
class ProgressBar;
class SpriteWidget;
class TasksGroupPin;
class WorldTaskController;
struct EpisodeTheme;

/// How far a line has come in its current episode: a bar with a pin for each group of tasks, and
/// the rewards that wait along the way. `<tasksProgressBar>` in layouts.
class TasksProgressBar : public Component {
public:
    TasksProgressBar();
    ~TasksProgressBar() override;

    /// A tapped reward shows its contents under `infoWidgetPlace`. Only an episode line has a bar.
    void init(const Ref<ITaskController>& controller, SceneObject& infoWidgetPlace);
    /// Fades over to another line; nothing happens for the one that it shows.
    Task<void> reInit(Ref<ITaskController> controller);
    /// Advances by a map task that is being finished, and is not yet recorded as done.
    Task<void> completeTask(Ref<ITask> task);

private:
    void onLateUpdate() override;
    void applyTheme(const EpisodeTheme& theme);
    void buildComponents();
    void buildGroupPins();
    void buildMilestoneRewards();
    /// The place on the bar after that many tasks.
    float xOfProgress(float tasks) const;

    Child<SceneObject> barHolderNode_{this, "barHolder"};
    Child<ProgressBar> progressRunner_{this};
    Child<SpriteWidget> progressBarFront_{this, "bar"};
    Child<SpriteWidget> progressBarRunner_{this, "runner"};
    Child<SceneObject> componentsHolder_{this, "components"};

    Ref<WorldTaskController> taskController_;
    Weak<SceneObject> infoWidgetPlace_;
    Weak<TasksGroupPin> currentGroupPin_;
    float progressPerOneTask_ = 0;
};
