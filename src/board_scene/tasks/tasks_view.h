#pragma once

#include "board/game/merge_mechanics.h"
#include "board_scene/tasks/pending_content_widget.h"
#include "board_scene/tasks/tasks_view_widget.h"
#include "platform/base/ordered.h"
#include "platform/base/weak.h"
#include "task_catalog/task_controller.h"

class MergeUserInput;

/// The scrolling strip above the board: the pending reward, then a widget for each active task, the
/// nearest to completion first. Its lock lets one animated change happen at a time.
class TasksView : public Component {
public:
    TasksView();
    ~TasksView() override;

    /// Before `init`.
    void setTheme(const MergeSceneTheme& theme);
    void init(Ref<ITaskController> newTasksController, MergeGameRunner& newGameRunner,
              MergeUserInput& userInput);

    const Ref<ITaskController>& taskController() const { return taskController_; }
    MergeGameRunner& gameRunner() const { return *gameRunner_; }
    MergeUserInput& userInput() const { return *userInput_; }
    /// Null before `setTheme`.
    const MergeSceneTheme* sceneTheme() const { return sceneTheme_; }
    const SubjectLocker& panelLocker() const { return panelLocker_; }
    PendingContentWidget& pendingContentWidget() const { return *pendingContentWidget_; }
    /// Where the pending item stands, or will once its widget has grown.
    SceneObject& pendingLanding() const { return *pendingLanding_; }

    /// Null for a task that has no widget of its own here.
    IBoardSingleTaskWidget* getWidget(const IBoardTask& task) const;
    /// Builds the widget that the task names under `holder`, at no size.
    Ref<IBoardSingleTaskWidget> createWidget(const Ref<IBoardTask>& task, SceneObject& holder,
                                             bool isInitial);
    // Unless immediate, these two wait for the lock and hold it. The later request wins.
    void hideWidget(TasksViewWidget& widget, bool immediate);
    void showWidget(TasksViewWidget& widget, bool immediate);

    bool isPendingContentVisible() const;
    void planScrollToStart();
    /// Waits for the lock first.
    Task<void> centerScrollOnTask(Ref<IBoardTask> task, float smoothStrength);
    /// Null on a board without the deliveries.
    /// The trains' widget (`TrainShipmentWidget`), while it shows.
    TasksViewWidget* trainWidget() const;
    Task<void> scrollToTrainWidget();
    void setTasksViewScrollEnable(bool value) { scrollView_->setDragEnabled(value); }

    /// Flies items off the board, to destinations that are given as world positions.
    Task<void> flyAndRemoveItems(std::vector<FinishAnimationParameters> itemsToRemove);

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;

    void planRender(const BoardTaskList& newTasks);
    void renderTasks(const BoardTaskList& newTasks, bool isInitial);
    void reorderTasks();
    /// Tells whether the task has just become ready to be finished.
    bool processTaskIfCompletable(const IBoardTask& boardTask);
    void planVisibility(TasksViewWidget& widget, bool isWanted, bool immediate);

    Child<ScrollView> scrollView_{this};
    Child<Table> table_{this, "strip"};
    Child<PendingContentWidget> pendingContentWidget_{this};
    Child<SceneObject> pendingLanding_{this, "pendingLanding"};
    OptionalChild<TasksViewWidget> trainWidget_{this, "strip/trainShipments"};

    TasksTemplates tasksTemplates_;
    const MergeSceneTheme* sceneTheme_ = nullptr;
    Ref<ITaskController> taskController_;
    Weak<MergeGameRunner> gameRunner_;
    Weak<MergeUserInput> userInput_;
    SubjectLocker panelLocker_{this};
    /// By task id.
    OrderedMap<std::string, Ref<IBoardSingleTaskWidget>> visibleItems_;
    OrderedSet<std::string> completableTasksIDs_;
    /// The lists that were published while the lock was held, oldest first.
    std::vector<BoardTaskList> waitingLists_;
};
