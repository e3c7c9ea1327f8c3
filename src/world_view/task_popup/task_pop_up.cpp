/*
 * Opens the task pop-up over a host scene, wires its tabs and tells the host when it opens and
 * closes. showTasksPopUp allows one at a time and hands the arguments to init, which stores them
 * and then sets up the three pages and the tab bar. On closing, the caller's callback is queued,
 * planned sales are put on the active scene and the host is told, in that order. A lock context
 * blocks clicks, closing and tab switches together.
 */
#include "world_view/task_popup/task_pop_up.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/planned_sales.h"
#include "core/text/translation.h"
#include "core/timer/each_second.h"
#include "framework/patterns/provided.h"
#include "task_catalog/task_controller.h"
#include "world_view/task_icon.h"
#include "world_view/task_popup/episodes_tab.h"
#include "world_view/task_popup/events_tab.h"
#include "world_view/task_popup/task_pop_up_lessons.h"
#include "world_view/task_popup/task_pop_up_tab_switcher.h"
#include "world_view/task_popup/tasks_tab.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(TaskPopUp);
REGISTER_COMPONENT(TaskPopUpTabSwitcher);

namespace {

/// Enough for a row beneath the episode's picture and bar, or for two episodes.
constexpr float MIN_FRAME_HEIGHT = 1100;

// Indexed by the tab's number, so the order must match the pages: tab 1 gives Episodes.
constexpr std::array TAB_TITLES{LazyTranslation::_("Tasks"), LazyTranslation::_("Episodes"),
                                LazyTranslation::_("Events")};

} // namespace

TaskPopUp::TaskPopUp() = default;
TaskPopUp::~TaskPopUp() = default;

void TaskPopUp::showTasksPopUp(Params args, ITaskPopUpScene& scene) {
    // After a task it opens by itself, and the player may be tapping for it just then.
    for (const Ref<PopUp>& open : GameScene::activeScene()->popUps()) {
        if (open.as<TaskPopUp>()) {
            return;
        }
    }
    scene.onTaskPopUpOpened();
    const Weak<ITaskPopUpScene> host = &scene;
    openPopUp<TaskPopUp>(*GameScene::activeScene(), "TaskPopUp",
                         [args, host](TaskPopUp& popUp) { popUp.init(args, *host); });
}

void TaskPopUp::showTaskIcon(ITaskPopUpScene& scene) {
    if (TaskIcon* icon = scene.taskIconButton()) {
        icon->createTaskIcon();
        // The listener is registered on the scene, the same object that the lambda refers to. The
        // null task means that none is listed first.
        icon->signalTaskIconClick.AddListener(asObject(&scene),
                                              [&scene] { scene.openTasksPopUp(nullptr); });
    }
}

void TaskPopUp::init(Params args, ITaskPopUpScene& scene) {
    args_ = std::move(args);
    taskPopUpScene_ = &scene;
    activeTasksController_ = scene.taskController();

    // The pages receive this pop-up, whose accessors return the fields set above, so those have to
    // be filled first.
    tasksTab_->init(*this, args_.launchTab);
    scrollEpisodes_->init(*this);
    eventsTab_->init(*this);

    TabSwitcher& tabs = taskTabsSwitcher_->tabSwitcher();
    tabs.init();
    tabs.currentTab().subscribe(this, [this](int tab) {
        setTitle(Translation::_(TAB_TITLES[tab]));
        // An open bubble belongs to a prize on the page being left, so a switch removes it.
        infoWidgetPlace_->destroyChildren();
    });
    signalOnClose.AddListener(this, [this] { onBeforeClose(); });
}

void TaskPopUp::onBeforeClose() {
    if (args_.onUserInitiatedClose) {
        EachSecond::onNextFrame(args_.onUserInitiatedClose);
    }
    if (GameScene* scene = GameScene::activeScene()) {
        Provided<IPlannedSales>::get().planOnScene(*scene);
    }
    // The host is held weakly, so one that is already gone is skipped.
    if (taskPopUpScene_) {
        taskPopUpScene_->onTaskPopUpClosed();
    }
}

void TaskPopUp::onPopUpFullyVisible() {
    if (GameScene* scene = GameScene::activeScene()) {
        Provided<ITaskPopUpLessons>::get().continueInTaskPopUp(*scene, *this);
    }
}

void TaskPopUp::onLateUpdate() {
    fitFrameToLists(MIN_FRAME_HEIGHT);
}

bool TaskPopUp::fillsFrame(ScrollView& list) {
    // A list outside a tasks page finds no such parent and gives false.
    const auto* tasks = list.findInParents<TaskPopUpTabTasks>();
    return tasks && !tasks->listsTasks();
}

void TaskPopUp::restart() {
    // Hiding has to come first, because showTasksPopUp returns at once while a TaskPopUp is among
    // the open ones. The same arguments are reused, so the launch tab and the pinned task carry
    // over.
    hide();
    if (taskPopUpScene_) {
        showTasksPopUp(args_, *taskPopUpScene_);
    }
}

void TaskPopUp::lockPopUp(const SubjectContextRef& context) {
    // This makes isLocked true, which stops clicks and closing; the switchers have a lock of their
    // own and take the same context.
    locker_.block(context);
    // The pages' own lists too: a list hidden by a switch stops the animation that the lock waits
    // for, and the pop-up would stay locked.
    for (TabSwitcher* switcher : sceneObject().findAll<TabSwitcher>()) {
        switcher->lockSwitch(context);
    }
}
