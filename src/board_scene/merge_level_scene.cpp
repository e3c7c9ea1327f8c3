/*
 * Brings up the board screen, starts the game on it and joins the game to the buttons, tasks,
 * pop-ups and music around it. Opening runs in stages: init stores the parameters, the loading
 * task then sets up the buttons and, some frames later, the table, and onStartFullyVisible starts
 * what the player should see happen. manager_ is empty until initTable, so code that may run
 * earlier checks it. After the opening routes are done, tutorials and in-game routes take over.
 * Leaving the scene destroys the game and disconnects the touch input.
 */
#include "board_scene/merge_level_scene.h"

#include "analytics/analytics_manager.h"
#include "app/events/merge_game_event.h"
#include "app/prizes/scene_fly_animation_viewer.h"
#include "app/routes/mini_route_runner.h"
#include "app/scenes/loading_scene.h"
#include "app/scenes/map_scene.h"
#include "app/scenes/pop_up.h"
#include "app/widgets/gg_button.h"
#include "board/game/board_tutorials.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/ui/merge_scene_theme.h"
#include "board_scene/board_scene_lessons.h"
#include "board_scene/board_scene_offers.h"
#include "board_scene/info/merge_info_panel.h"
#include "board_scene/inventory/inventory_pop_up_route.h"
#include "board_scene/merge_animations_logic.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_user_input.h"
#include "board_scene/scene_buttons.h"
#include "board_scene/tasks/tasks_view.h"
#include "board_scene/top_panel.h"
#include "core/loading/loading_task_v2.h"
#include "core/sound/sound_manager.h"
#include "core/timer/each_second.h"
#include "economy/experience/ui/experience_routes.h"
#include "economy/wallet/balances_manager.h"
#include "framework/patterns/provided.h"
#include "platform/ui/widgets.h"
#include "popups/store/ui/payment_route.h"
#include "popups/ui/how_to_play_pop_up.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world_view/task_icon.h"
#include "world_view/task_popup/task_pop_up.h"

REGISTER_COMPONENT(MergeLevelScene);

namespace {

constexpr std::string_view SOUND_LEVEL_START = "level_start";
constexpr std::string_view SOUND_BACKGROUND_LEVEL = "music_board";
/// The music comes in under the last third of the opening sound.
constexpr float MUSIC_DELAY = 0.7f * 1.625f;
// Added to the scene's own depth: a scene at depth 10 has its top panel at 15.
constexpr int TOP_PANEL_DEPTH = 5;
constexpr const char* RECHARGE_BALANCE = "rechargeOffer";

// The button must have a SpriteWidget child named "icon".
void setIcon(SceneObject& button, const std::string& image) {
    button.get<SpriteWidget>("icon").setImage(image);
}

} // namespace

// The Child and Ref members name classes that the header only declares, so both functions are
// defined here, where those classes are complete.
MergeLevelScene::MergeLevelScene() = default;
MergeLevelScene::~MergeLevelScene() = default;

void MergeLevelScene::openScene(Params params) {
    // A second tap may come before the loading screen covers the buttons: the scene on its way
    // stands.
    if (LoadingScene::IsInteractiveLoadingActive()) {
        return;
    }
    LoadingScene::executeLoadingTaskInteractive("MergeLevelScene::openScene",
                                                LoadingScene::Style::WithoutProgressAndLogo,
                                                getLoadingTask(std::move(params)));
}

// onScene runs straight after init, so it finds the parameters in place but manager() still empty.
// The parameters are captured by copy because the scene is created later, when the caller's are
// gone.
Ref<ILoadingTaskV2> MergeLevelScene::getLoadingTask(Params params,
                                                    Callback<void(MergeLevelScene&)> onScene) {
    return getOpenSceneLoadingTask<MergeLevelScene>("MergeLevelScene",
                                                    [params, onScene](MergeLevelScene& scene) {
                                                        scene.init(params);
                                                        onScene(scene);
                                                    });
}

void MergeLevelScene::init(Params params) {
    params_ = std::move(params);
    signalOnPopUpOpened.AddListener(this,
                                    [this](const Ref<PopUp>& popUp) { onPopUpOpened(*popUp); });
    // The handler is tied to the scene by weakly, so a time-up that comes after the scene is gone
    // opens no route from here. Nothing waits for the route, hence the empty callback.
    Provided<IMergeGameEvents>::get().eventTimeUp().subscribe(
        this, weakly(this, [](const Ref<IMergeGameEvent>& event) {
            event->startEventRoute(MergeRoutePlacement::OnTimeUp, [] {});
        }));
}

// Must run after init, since the theme is read through params_.
Ref<ILoadingTaskV2> MergeLevelScene::getBeforeStartLoadingTask() {
    topPanel_->setDepth(myDepth() + TOP_PANEL_DEPTH);
    topPanel_->setPreferredSoftCurrency(
        params_.mergeTableController->sceneTheme().preferredSoftCurrency);
    flyAnimationViewer_->setParentDepth(myDepth());
    return LoadingTaskV2::create("MergeLevelScene.onBeforeStart", this,
                                 [this] { return delayAndContinueInit(); });
}

// The work is spread over frames, so that the buttons and the table are not built in the same one.
// The theme calls need just params_, while the tasks view needs the game and so waits for
// initTable.
Routine MergeLevelScene::delayAndContinueInit() {
    initButtons();
    tasksView_->setTheme(params_.mergeTableController->sceneTheme());
    mergeAnimation_->infoPanel().setTheme(params_.mergeTableController->sceneTheme());
    Provided<IBoardSceneOffers>::get().spawnSeasonButton(sceneObject());
    AnalyticsManager::Instance().logOpenScene("Merge Scene");
    co_yield NextFrame{};
    co_yield NextFrame{};

    initTable();
    tasksView_->init(params_.taskController, *manager_, *userInput_);
    backToMainSceneButton_->createTaskIcon();
    // Touches are let in last. MergeUserInput ignores them until this call, and a touch handled
    // before initTable would find no input handler.
    userInput_->startTrackingTouch();
    co_yield NextFrame{};
    co_yield NextFrame{};
}

void MergeLevelScene::initButtons() {
    const MergeTableFeatures& features = params_.mergeTableController->features();
    const MergeSceneTheme& theme = params_.mergeTableController->sceneTheme();

    backToMainSceneButton_->signalTaskIconClick.AddListener(this, [this] { openMainScene(); });
    setIcon(backToMainSceneButton_->sceneObject(), theme.homeButtonIcon);

    inventoryButton_->tutorialButton().signalOnClick().AddListener(
        this, [this] { openInventoryPopUp(); });
    inventoryButton_->sceneObject().setActive(features.inventory);
    setIcon(inventoryButton_->sceneObject(), theme.inventoryButton);

    howToPlayButton_->signalOnClick().AddListener(this, [this] { openHowToPlay(); });
    // Both conditions count: a board with the feature but with no icon in its theme shows no
    // button.
    howToPlayButton_->sceneObject().setActive(features.howToPlay &&
                                              !theme.howToPlayButtonIcon.empty());
    setIcon(howToPlayButton_->sceneObject(), theme.howToPlayButtonIcon);
}

// The order matters. The game gets its presentation before it starts, and the lessons are
// installed on a scene whose manager() is already set. The input comes last because it needs the
// cell size, which is unknown until MergeBasicAnimation::init has fitted the board.
void MergeLevelScene::initTable() {
    manager_ = MergeGameRunner::create(params_.mergeTableController);
    manager_->setAnimation(makeRef<MergeAnimationsLogic>(*manager_, *mergeAnimation_));
    Provided<IBoardSceneLessons>::get().install(*this);
    manager_->startGame();
    userInput_->init(manager_->inputHandler(), mergeAnimation_->tableRenderingInfo().cellSize,
                     inventoryDropZone_.get());
}

void MergeLevelScene::onStartFullyVisible() {
    playMusic();
    // Without a valid backend time the initial actions and the recharge are skipped, while
    // lessons, routes and sales still go ahead.
    if (BackendTime::isTimeValid()) {
        manager_->performInitialActions();
        tryToRechargeGenerators();
    }
    // The answer is carried through the opening routes to onOpenSceneRoutesDone, which then leaves
    // the regular tutorials out.
    const bool isFirstLesson = Provided<IBoardSceneLessons>::get().startHowToMerge(*manager_);
    const IBoardSceneOffers& offers = Provided<IBoardSceneOffers>::get();
    MiniRouteRunner::startRoutes(*this, offers.openingRoutes(),
                                 weakly(this, [=, this] { onOpenSceneRoutesDone(isFirstLesson); }));
    ExperienceUpgradePopUpRoute::registerOnScene(*this);
    offers.registerSales(*this, *manager_);
}

void MergeLevelScene::playMusic() {
    SoundManager::playEffect(SOUND_LEVEL_START);
    SoundManager::pauseBackgroundMusic();
    // The delay is 0.7 * 1.625, about 1.14 seconds. Until then the opening sound plays without
    // music, as the background was paused above.
    EachSecond::waitSecondsInObject(
        *this, MUSIC_DELAY, [] { SoundManager::playBackgroundMusic(SOUND_BACKGROUND_LEVEL); });
}

void MergeLevelScene::onOpenSceneRoutesDone(bool isFirstLesson) {
    if (!isFirstLesson) {
        manager_->startTutorials();
    }
    // Subscribed this late so that in-game routes don't start in the middle of the opening ones.
    manager_->signalDisplayInGameRoutes.subscribe(this, [this] { showInGameRoutes(); });
}

void MergeLevelScene::showInGameRoutes() {
    // Asked after every move, and a run of routes holds the others back for a moment.
    if (ProcessPendingPaymentsRoute::hasTransactionsToProcess()) {
        MiniRouteRunner::startRoutes(*this, {ProcessPendingPaymentsRoute::inGameRoute});
    }
}

// A balance of 3 becomes 2 and every generator is recharged once; the other two units are kept for
// later calls. A balance of 0 changes nothing.
void MergeLevelScene::tryToRechargeGenerators() {
    BalancesManager& balances = BalancesManager::Instance();
    if (balances.getBalance(RECHARGE_BALANCE).value() > 0) {
        manager_->mergeMechanics().rechargeAllGenerators();
        balances.subtractFromBalance(RECHARGE_BALANCE, 1, PendingActionMode::SaveImmediately);
    }
}

// The app may come back while the scene is still loading or after its game has ended, so the
// runner is checked first. The other half, going into the pause, is handled by MergeUserInput,
// which cancels the touch.
void MergeLevelScene::onPause(bool isPaused) {
    if (!isPaused && manager_.isAlive()) {
        manager_->onGameResume();
    }
}

// The scene may be left before the table was built, so manager_ can be empty. The input is
// disconnected in either case, because its handler came from the runner.
void MergeLevelScene::onDisabled() {
    if (manager_) {
        manager_->destroy();
    }
    userInput_->destroy();
}

// Flying prizes and the top panel are adjusted to the pop-up's depth, as depths set for the bare
// scene would not take it into account.
void MergeLevelScene::onPopUpOpened(PopUp& popUp) {
    flyAnimationViewer_->setParentDepth(popUp.myDepth());
    topPanel_->onPopUpOpened(popUp);
}

// Like openScene, it ignores a tap while another scene is loading. The map opens with the tasks
// visited last, which need not be this board's.
void MergeLevelScene::openMainScene() {
    if (LoadingScene::IsInteractiveLoadingActive()) {
        return;
    }
    MapScene::openScene({.taskController = TaskManager::Instance().lastVisitedTasks()});
}

void MergeLevelScene::openInventoryPopUp() {
    // The button is hidden when the feature is off, but this method is public and can be called
    // without it.
    if (manager_ && manager_->features().inventory) {
        InventoryPopUpRoute::startRoute(manager_);
    }
}

void MergeLevelScene::openHowToPlay() {
    const bool isEvent = mergeSceneType() == MergeSceneType::Zovorozev;
    HowToPlayPopUp::create(
        *this, {}, isEvent ? HowToPlayLayout::TravelWorldZovorozev : HowToPlayLayout::Normal);
}

// The argument says whether the panel is to be visible: true shows it, false hides it.
void MergeLevelScene::hideAllUI(bool showUI) {
    uiPanel_->setActive(showUI);
}

void MergeLevelScene::onTaskPopUpOpened() {
    manager_->tutorialsLogic().setTaskPopUpOpened(true);
}

void MergeLevelScene::onTaskPopUpClosed() {
    manager_->tutorialsLogic().setTaskPopUpOpened(false);
}

void MergeLevelScene::openTasksPopUp(const Ref<IMapTask>& selectedTask) {
    // The tab follows the currency of the theme, not the scene type: a board that prefers Tickets
    // opens on Zovorozev, any other on Nominees.
    const bool paysTickets =
        params_.mergeTableController->sceneTheme().preferredSoftCurrency == CurrencyType::Tickets;
    const auto tab = paysTickets ? TaskPopUp::TaskTab::Zovorozev : TaskPopUp::TaskTab::Nominees;
    TaskPopUp::showTasksPopUp({.launchTab = tab, .currentPin = selectedTask}, *this);
}

MergeSceneType MergeLevelScene::mergeSceneType() const {
    return params_.taskController->mergeSceneType();
}

Ref<ITaskController> MergeLevelScene::taskController() const {
    return params_.taskController;
}

Panel* MergeLevelScene::topDepthPanel() {
    // The depth is set anew on every call, because the top may have moved since the last one.
    topDepthPanel_->setDepth(TopDepth());
    return topDepthPanel_.get();
}

ITopPanelPrizeDestinations* MergeLevelScene::topPanelPrizeDestinations() {
    return topPanel_.get();
}

// Item prizes fly to the pending content widget of the tasks view, not to a cell of the board.
IPrizeDestination* MergeLevelScene::itemsPrizeDestination() {
    return &tasksView_->pendingContentWidget();
}

IPrizeDestination* MergeLevelScene::inventoryPrizeDestination() {
    return inventoryButton_.get();
}

// The home button serves as the avatar's place on this screen.
IPrizeDestination* MergeLevelScene::playerAvatarPrizeDestination() {
    return backToMainSceneButton_.get();
}

ISceneFlyAnimationViewer* MergeLevelScene::flyAnimationViewer() {
    return flyAnimationViewer_.get();
}
