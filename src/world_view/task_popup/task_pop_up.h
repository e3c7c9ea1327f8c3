#pragma once

#include "app/scenes/pop_up.h"
#include "platform/base/weak.h"
#include "world_view/task_popup/task_pop_up_scene.h"

class EpisodesScrollController;
class TaskPopUpEventsTab;
class TaskPopUpTabSwitcher;
class TaskPopUpTasksTab;

/// The pop-up in which the player does tasks, and finds the episodes of every line.
class TaskPopUp : public PopUp {
public:
    /// The two lists of the Tasks tab: the main line's and the running event's.
    enum class TaskTab { Nominees, Zovorozev };

    struct Params {
        TaskTab launchTab = TaskTab::Nominees;
        /// The task to list first, if any.
        Ref<IMapTask> currentPin = {};
        /// Runs in the frame after the player has closed the pop-up.
        CallbackVoid onUserInitiatedClose = {};
    };

    static void showTasksPopUp(Params args, ITaskPopUpScene& scene);
    /// Makes the scene's task button open the pop-up.
    static void showTaskIcon(ITaskPopUpScene& scene);

    TaskPopUp();
    ~TaskPopUp() override;

    /// Replaces it by a new one, without telling anybody that it has closed.
    void restart();

    /// Keeps the player from closing it, doing tasks and switching tabs, until the context ends.
    void lockPopUp(const SubjectContextRef& context);
    bool isLocked() const { return locker_.isBlocked(); }

    const Ref<IMapTask>& currentPin() const { return args_.currentPin; }
    const Ref<ITaskController>& activeTasksController() const { return activeTasksController_; }
    TaskPopUpTabSwitcher& tabSwitcher() const { return *taskTabsSwitcher_; }
    TaskPopUpTasksTab& taskTab() const { return *tasksTab_; }
    TaskPopUpEventsTab& episodeEventsTab() const { return *eventsTab_; }
    /// Holds the one bubble that may be open to show what is in a prize.
    SceneObject& infoWidgetPlace() const { return *infoWidgetPlace_; }

    bool needsTopPanel() const override { return true; }
    bool canAcceptClicks() const override { return PopUp::canAcceptClicks() && !isLocked(); }

private:
    void init(Params args, ITaskPopUpScene& scene);
    void onBeforeClose();
    void onPopUpFullyVisible() override;
    /// The card is as tall as the shown page's rows need, up to the height of its layout.
    void onLateUpdate() override;
    /// A tasks page that shows a notice in place of its list.
    bool fillsFrame(ScrollView& list) override;
    bool tryToClose() override { return !isLocked(); }
    bool doNotStartOnInvalidTime() const override { return true; }

    Child<TaskPopUpTabSwitcher> taskTabsSwitcher_{this};
    Child<SceneObject> infoWidgetPlace_{this, "infoWidgetPlace"};
    Child<TaskPopUpTasksTab> tasksTab_{this};
    Child<EpisodesScrollController> scrollEpisodes_{this};
    Child<TaskPopUpEventsTab> eventsTab_{this};

    Weak<ITaskPopUpScene> taskPopUpScene_;
    Params args_;
    SubjectLocker locker_{this};
    Ref<ITaskController> activeTasksController_;
};
