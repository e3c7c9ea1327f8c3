/*
 * Builds the map scene, feeds it through loading and keeps its interface in step with scripts,
 * dialogs and pop-ups. The loading task opens the scene and hands its params to init(), which
 * fills in the line and the episode. getBeforeStartLoadingTask() then connects the signals and
 * queues download, drawing, error check and buttons, and onStartFullyVisible() finally starts the
 * routes and the music. The steps share params_, hasDownloadFailed_ and isTaskActive_, so init()
 * has to come before whatever reads the line or the episode.
 */
#include "game/map/choose_level_scene.h"

#include "tutorials/ui/map/choose_level_tutorials.h"

#include "analytics/analytics_manager.h"
#include "app/prizes/scene_fly_animation_viewer.h"
#include "app/scenes/every_scene_loading.h"
#include "app/scenes/loading_scene.h"
#include "app/widgets/event_timer.h"
#include "app/widgets/gg_button.h"
#include "app/widgets/locked_features.h"
#include "board_scene/top_panel.h"
#include "core/loading/loading_task_v2.h"
#include "core/sound/sound_manager.h"
#include "core/tween/tween_manager.h"
#include "core/ui/device_input.h"
#include "economy/experience/ui/experience_routes.h"
#include "game/download_manager.h"
#include "game/map/map_start_routes.h"
#include "game/map/map_stickers.h"
#include "game/map/play_button.h"
#include "platform/device/application.h"
#include "social/friends/requests_manager.h"
#include "social/friends/ui/farm_friends_route.h"
#include "social/friends/ui/friends_button.h"
#include "social/ui/settings_route.h"
#include "world/content/episode_info.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"
#include "world_view/dialogs/main_dialog_viewer.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/tasks_action_viewer.h"
#include "world_view/task_icon.h"
#include "world_view/task_popup/task_pop_up.h"
#include "world_view/task_popup/tasks_progress_bar.h"

// What is wired to the buttons is in choose_level_scene_buttons.cpp.

REGISTER_COMPONENT(ChooseLevelScene);

namespace {

constexpr char BACKGROUND_MUSIC[] = "music_map";
// Both UI zones fade with this time through fade(); the top panel is switched by its own call.
constexpr float UI_FADE_SECONDS = 0.2f;

} // namespace

// The params are captured by value because the scene callback may run after this function has
// returned.
Ref<ILoadingTaskV2> ChooseLevelScene::getLoadingTask(Params params) {
    return LoadingTaskV2::create(
        "ChooseLevelScene.Loading",
        {getOpenSceneLoadingTask<ChooseLevelScene>(
             "ChooseLevelScene", [params](ChooseLevelScene& scene) { scene.init(params); }),
         EverySceneLoading::getOnFirstLoadingFinishedTask()});
}

void ChooseLevelScene::instantiateSaleIcon(const Sale& sale) {
    stickers_->instantiateSaleIcon(sale);
}

// The cast gives null when another kind of scene is active, so callers have to check the result.
ChooseLevelScene* ChooseLevelScene::active() {
    return dynamic_cast<ChooseLevelScene*>(activeScene());
}

// Defined here because the header only forward-declares several of the child types, while this
// source includes their definitions.
ChooseLevelScene::ChooseLevelScene() = default;
ChooseLevelScene::~ChooseLevelScene() = default;

void ChooseLevelScene::init(Params params) {
    TaskManager& tasks = TaskManager::Instance();
    params_ = std::move(params);
    if (!params_.taskController) {
        params_.taskController = tasks.mainTasks();
    }
    WorldTaskController& line = *params_.taskController;
    // Params that come without an episode are replaced as a whole, so other values set in them are
    // lost too. The episode may still be null afterwards, which is why later code tests it, but
    // the optional itself is dereferenced without a test.
    if (!params_.worldRenderingParams || !params_.worldRenderingParams->episodeInfo) {
        params_.worldRenderingParams = TaskControllerExtensions::getCurrentRenderingParams(line);
    }
    line.setLastRenderedEpisode(params_.worldRenderingParams->episodeInfo);

    // A hidden start is not final: showFailedDownload() turns the interface on again when the
    // episode could not be downloaded.
    setUiVisible(!params_.startWithHiddenUI);
    setActiveIconsPanel(!params_.startWithHiddenIconsPanel);
    tasks.saveVisitedTasksStore({std::string(line.controllerId())});
    AnalyticsManager::Instance().logOpenScene("Map Scene");
    RequestsManager::Instance().rebuildRequestsList();
}

// The order of the tasks matters. The episode's files are fetched before the world is drawn, the
// check reads the episode from the renderer after drawing, and the buttons come last because they
// depend on the result of the check. The signals are connected first, before the renderer starts
// its work.
Ref<ILoadingTaskV2> ChooseLevelScene::getBeforeStartLoadingTask() {
    connectSignals();
    const WorldRenderingParams& rendering = *params_.worldRenderingParams;
    const auto tasks = makeRef<LoadingTaskListV2>("ChooseLevelScene.BeforeStartLoading");
    if (rendering.episodeInfo) {
        tasks->addTask(DownloadManager::Instance().getEpisodeDependenciesDownloadTask(
                           rendering.episodeInfo, params_.forceDownloadEpisodeDependencies),
                       20);
    }
    tasks->addTask(worldRenderer_->getDrawAllWorldLoadingTask(
                       WorldStateInfo::ofPlayer(rendering, params_.taskController)),
                   70);
    tasks->addTask(LoadingTaskV2::create("checkLoadingErrors", this, [this] {
        const Ref<EpisodeInfo>& episode = worldRenderer_->episodeInfo();
        // Without an episode in the renderer there is nothing that could have failed, so the flag
        // becomes false and the map opens normally.
        hasDownloadFailed_ =
            episode &&
            DownloadManager::Instance().isEpisodeDependenciesDownloadFailed(episode->episodeId());
    }));
    tasks->addTask(LoadingTaskV2::create("initButtons", this, [this] { initButtons(); }), 10);
    return tasks;
}

void ChooseLevelScene::connectSignals() {
    tasksActionViewer_->init(*this, *worldRenderer_, *dialogViewer_);
    tasksActionViewer_->signalOnTaskStarted.AddListener(
        this, [this](const Ref<SerTask>& task) { onTaskStarted(*task); });
    tasksActionViewer_->signalOnTaskFinished.AddListener(this, [this] {
        isTaskActive_ = false;
        setUiVisible(true);
    });
    dialogViewer_->signalOnDialogStarted.AddListener(this, [this] { hideAllUI(false); });
    dialogViewer_->signalOnDialogFinished.AddListener(this, [this] { hideAllUI(true); });
    // The renderer's signal says "hide", hence the negation. It touches the bottom zone alone; the
    // upper zone and the top panel stay as they are.
    worldRenderer_->signalHideSceneUI.AddListener(this,
                                                  [this](bool hide) { setLowerUiVisible(!hide); });
    signalOnPopUpOpened.AddListener(this,
                                    [this](const Ref<PopUp>& popUp) { onPopUpOpened(*popUp); });
    settingsButton_->signalOnClick().AddListener(this, [] { SettingsRoute::startRoute(); });
    DeviceInput::Instance().onBackPressed().subscribe(this, [this] {
        // With a pop-up open, or with another scene in front, the back button does nothing here
        // and is left to them.
        if (isActiveScene() && popUps().empty()) {
            Application::moveToBackground();
        }
    });
}

// The flag stays set until signalOnTaskFinished. In between, a dialog that ends inside the script
// calls hideAllUI(true), and the flag keeps the interface from coming back too early.
void ChooseLevelScene::onTaskStarted(const SerTask& task) {
    switchToTab(EpisodeTaskTypeExtensions::toEpisodeSceneTabType(task.episodeTaskType()));
    isTaskActive_ = true;
    setUiVisible(false);
}

void ChooseLevelScene::onPopUpOpened(PopUp& popUp) {
    worldRenderer_->onPopUpOpened();
    // Flying prizes take the pop-up's depth as their base, so that they are placed relative to the
    // pop-up and not to the map below it.
    flyAnimationViewer_->setParentDepth(popUp.myDepth());
    topPanel_->onPopUpOpened(popUp);
    popUp.signalOnHide.AddListener(this, [this] { worldRenderer_->onPopUpClosed(); });
    onPopUpShown.emit();
}

// The offsets fix the stacking. At depth 10 the upper zone gets 12, the bottom zone and the top
// panel 13, the script viewer 15 and the dialogs 16, so dialogs cover the interface.
void ChooseLevelScene::onSetSceneDepth(int depth) {
    uiZone_->setDepth(depth + 2);
    uiZoneBottom_->setDepth(depth + 3);
    topPanel_->setDepth(depth + 3);
    // softCurrency() reads the rendering params, so init() must have filled them before the depth
    // is set.
    topPanel_->setPreferredSoftCurrency(softCurrency());
    tasksActionViewer_->setDepth(depth + 5);
    dialogViewer_->setDepth(depth + 6);
    flyAnimationViewer_->setParentDepth(myDepth());
}

void ChooseLevelScene::onStartFullyVisible() {
    ExperienceUpgradePopUpRoute::registerOnScene(*this, weakly(this, [this] {
        if (isActiveScene()) {
            ChooseLevelTutorials::onExperienceLevelUpgraded(*this);
        }
    }));
    // Taking the callbacks out of params_ makes them run at most once, and the local copies stay
    // valid whatever the route does to the scene.
    const auto customRoute = std::exchange(params_.customRoute, {});
    const CallbackVoid onDropped = std::exchange(params_.onCustomRouteDropped, {});
    if (customRoute && !hasDownloadFailed_) {
        customRoute(*this);
    } else {
        // An opening without a custom route also comes this way, so the callback runs then too if
        // one was given.
        onDropped();
        if (std::exchange(params_.openFriendsPopUp, false)) {
            // Back from a visit: the friends first, and the start routes once they close.
            FarmFriendsRoute::startRoute(params_.friendVisitReferrer, weakly(this, [this] {
                                             MapStartRoutes::showStartRoutes(*this);
                                         }));
        } else {
            MapStartRoutes::showStartRoutes(*this);
        }
    }
    SoundManager::playBackgroundMusic(BACKGROUND_MUSIC);
}

void ChooseLevelScene::onBeforeDestroy() {
    worldRenderer_->destroyCompletely();
}

void ChooseLevelScene::setUiVisible(bool isVisible) {
    fade(*uiZone_, isVisible);
    topPanel_->setPanelVisibility(isVisible);
    setLowerUiVisible(isVisible);
}

// Example: a dialog closes in the middle of a script. The call has show = true and isTaskActive_ =
// true, so nothing changes, and the interface returns when the task finishes. Hiding is never held
// back.
void ChooseLevelScene::hideAllUI(bool show) {
    if (!show || !isTaskActive_) {
        setUiVisible(show);
    }
}

// Despite its name this is a handler, not a query. The bottom zone shows only with no pop-up and
// no running script: closing a pop-up during a script leaves it hidden.
void ChooseLevelScene::isPopUpActive(bool isActive) {
    setLowerUiVisible(!isActive && !isTaskActive_);
}

void ChooseLevelScene::setLowerUiVisible(bool isVisible) {
    fade(*uiZoneBottom_, isVisible);
}

void ChooseLevelScene::fade(SceneObject& node, bool isVisible) {
    // The new fade replaces the node's running one, so after a quick hide and show the last
    // request decides the final opacity.
    UTweenManager& tween = UTweenManager::of(*this);
    tween.replaceActions(node, UTweenAction::FadeToWidget(UI_FADE_SECONDS, isVisible ? 1 : 0));
}

void ChooseLevelScene::setActiveIconsPanel(bool isActive) {
    iconsPanel_->setActive(isActive);
}

void ChooseLevelScene::hideTutorialArrows() {
    playButton_->hideArrow();
    taskIcon_->hideArrow();
}

void ChooseLevelScene::switchToTab(EpisodeMainSceneTabType tab) {
    tabSwitcher_->switchToTab(tab);
}

// Opening the pop-up hides the arrows of both the play button and the task icon; closing it gives
// back the play button's alone.
void ChooseLevelScene::onTaskPopUpClosed() {
    playButton_->showArrowToNewPlayer();
}

// A null task is allowed and means that no pin is preselected. The in-game routes go first, so the
// arguments are captured by value to last until the pop-up opens.
void ChooseLevelScene::openTasksPopUp(const Ref<IMapTask>& selectedTask) {
    if (!params_.allowTaskPopUp) {
        return;
    }
    // An episode paid in tickets opens the Zovorozev tab; one with another currency, or no
    // episode, opens Nominees.
    const TaskPopUp::Params args{.launchTab = softCurrency() == CurrencyType::Tickets
                                                  ? TaskPopUp::TaskTab::Zovorozev
                                                  : TaskPopUp::TaskTab::Nominees,
                                 .currentPin = selectedTask};
    MapStartRoutes::showInGameRoutes(
        *this, weakly(this, [this, args] { TaskPopUp::showTasksPopUp(args, *this); }));
}

CurrencyType ChooseLevelScene::softCurrency() const {
    const Ref<EpisodeInfo>& episode = params_.worldRenderingParams->episodeInfo;
    return episode ? episode->package().mainSceneTabsSet.softCurrencyInEpisode
                   : CurrencyType::Coins;
}

// Set from init() on, which falls back to the main line; sceneUILayout() and mergeSceneType() rely
// on that and do not test it.
Ref<ITaskController> ChooseLevelScene::taskController() const {
    return params_.taskController;
}

const EpisodeSceneButtons& ChooseLevelScene::sceneUILayout() const {
    return params_.taskController->config().episodeSceneUILayout;
}

MergeSceneType ChooseLevelScene::mergeSceneType() const {
    return params_.taskController->mergeSceneType();
}

// The getter has a side effect: each call lifts the panel to the current top depth, so ask for it
// again after something new has opened above it.
Panel* ChooseLevelScene::topDepthPanel() {
    topDepthPanel_->setDepth(TopDepth());
    return topDepthPanel_.get();
}

ITopPanelPrizeDestinations* ChooseLevelScene::topPanelPrizeDestinations() {
    return topPanel_.get();
}

IPrizeDestination* ChooseLevelScene::itemsPrizeDestination() {
    return playButton_.get();
}

IPrizeDestination* ChooseLevelScene::playerAvatarPrizeDestination() {
    return socialButtons_.get();
}

ISceneFlyAnimationViewer* ChooseLevelScene::flyAnimationViewer() {
    return flyAnimationViewer_.get();
}

SceneObject* ChooseLevelScene::nextFreeEventPlace() const {
    return stickers_->nextFreeEventPlace();
}

SceneObject* ChooseLevelScene::nextFreeSalePlace() const {
    return stickers_->nextFreeSalePlace();
}
