#pragma once

#include "platform/base/ordered.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"
#include "task_catalog/task.h"
#include "world_view/task_popup/task_pop_up.h"
#include "world_view/task_popup/task_pop_up_page.h"

class BackwardTimer;
class TaskOneRow;
class TasksProgressBar;

/// The looks of a list of tasks.
NAMED_ENUM(TasksState, HasMainTasks, HasSecondaryTasks, NoTasks, DownloadFailed);

/// One line's active tasks, best candidates first, under the bar of its episode. It is where a task
/// is started: it shows the payment, and hands a map task over to be played.
class TaskPopUpTabTasks : public TaskPopUpPage {
public:
    TaskPopUpTabTasks();
    ~TaskPopUpTabTasks() override;

    void init(TaskPopUp& popUp, Ref<ITaskController> controller);
    void onShow() override;

    void onTaskDoClick(const Ref<ITaskController>& controller, const Ref<ITask>& task);
    /// Whether it shows rows, rather than a notice that needs the whole page.
    bool listsTasks() const;
    /// The first row, or null.
    TaskOneRow* getTutorialTaskRow() const;
    TaskPopUp& parentPopUp() const { return *parentPopUp_; }

private:
    struct TaskControllerTaskPair {
        Ref<ITaskController> taskController;
        Ref<ITask> task;
    };

    void buildTaskControllerTasks(const Ref<ITaskController>& controller);
    int getTaskPriority(const TaskControllerTaskPair& pair) const;
    bool canFinishAnyTask() const;
    void reloadEpisode() const;
    TasksState currentState() const;
    void showOneTask(const TaskControllerTaskPair& pair);
    void showEpisode();
    void showTutorialArrow();

    Task<void> finishTask(Ref<ITaskController> controller, Ref<ITask> task);
    Task<void> progressBarAnimation(Ref<ITaskController> controller, Ref<ITask> task);
    Task<void> finishTaskAnimation(Ref<ITaskController> controller, Ref<ITask> task);
    Task<void> removeTaskInteractive(Ref<TaskOneRow> row);

    Child<StateLayout> tasksLayout_{this};
    Child<SceneObject> episodeHeader_{this, "episodeHeader"};
    Child<SpriteWidget> episodePicture_{this, "episodePicture"};
    Child<Label> episodeTitle_{this, "episodeTitle"};
    Child<ScrollView> scrollView_{this};
    Child<Table> itemsList_{this, "itemsList"};
    Child<SceneObject> tutorialArrow_{this, "tutorialArrow"};
    Child<TasksProgressBar> tasksProgressBar_{this};
    Child<GGButton> reloadEpisodeButton_{this, "reloadEpisodeButton"};

    Weak<TaskPopUp> parentPopUp_;
    Ref<ITaskController> taskController_;
    std::vector<TaskControllerTaskPair> taskPairs_;
    /// By task id.
    OrderedMap<std::string, Weak<TaskOneRow>> taskRows_;
};

/// The first page of the task pop-up: the story's tasks and, while its event runs, those of the
/// Zodidavid Iveda line.
class TaskPopUpTasksTab : public TaskPopUpPage {
public:
    TaskPopUpTasksTab();
    ~TaskPopUpTasksTab() override;

    void init(TaskPopUp& popUp, TaskPopUp::TaskTab firstTab);
    TaskPopUpTabTasks& mainTab() const { return *mainTab_; }
    TaskPopUpTabTasks& zovorozevTab() const { return *zovorozevTab_; }

private:
    Child<StateLayout> lists_{this};
    Child<TabSwitcher> tabSwitcher_{this};
    Child<BackwardTimer> zovorozevTimer_{this, "zovorozevTimer"};
    Child<TaskPopUpTabTasks> mainTab_{this, "mainList"};
    Child<TaskPopUpTabTasks> zovorozevTab_{this, "zovorozevList"};
};
