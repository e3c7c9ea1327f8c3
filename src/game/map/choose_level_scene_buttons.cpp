/*
 * Connects the map's buttons and widgets as the last step of loading. initButtons() sets up the
 * stickers, applies the line's layout, hooks into finished tasks and then shows either the reload
 * view or the episode's widgets, depending on hasDownloadFailed_. Buttons that lead to another
 * line, the board or the friends first ask canLeave(), and moving to another line or episode means
 * opening the map scene anew with other params. Pop-ups, tab switches and taps on the world share
 * one job here: folding away whatever stands open over the room.
 */
#include "game/map/choose_level_scene.h"

#include "app/config/game_features.h"
#include "app/events/merge_game_event.h"
#include "app/loading/load_game.h"
#include "app/scenes/loading_scene.h"
#include "app/widgets/event_timer.h"
#include "app/widgets/locked_features.h"
#include "avatar/player_avatar_manager.h"
#include "avatar/ui/player_avatar_button.h"
#include "game/map/map_start_routes.h"
#include "game/map/map_stickers.h"
#include "game/map/play_button.h"
#include "social/friends/friends_manager.h"
#include "social/friends/ui/farm_friends_route.h"
#include "social/friends/ui/friends_button.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/ui/map/zodidavid_iveda_tutorial.h"
#include "world/content/episode_info.h"
#include "world/content/episode_package.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"
#include "world_view/map/event_episode_buttons.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/tasks_action_viewer.h"
#include "world_view/task_icon.h"
#include "world_view/task_popup/task_pop_up.h"
#include "world_view/task_popup/tasks_progress_bar.h"

#include <utility>

namespace {

/// A second tap may come before the first one's loading screen covers the buttons.
bool canLeave() {
    return !LoadingScene::IsInteractiveLoadingActive();
}

// A tap on a line whose tasks are not active is ignored, with no message to the player.
void openLine(const Ref<WorldTaskController>& line) {
    if (canLeave() && line->isTasksActive()) {
        ChooseLevelScene::openScene({.taskController = line});
    }
}

void openAvatar() {
    if (canLeave() && PlayerAvatarManager::isFeatureActive()) {
        // The avatar's tour goes on in the wardrobe, with nothing beside what it points at.
        const bool isTour = TutorialManager::Instance().TutorialPlayerAvatar->isActive();
        // Outside the tour the tab is left empty, so initEpisodeWidgets() makes no switch and the
        // icons panel shows. During the tour the map opens on the wardrobe tab with that panel
        // hidden.
        ChooseLevelScene::openScene(
            {.taskController = PlayerAvatarManager::avatarTaskController(),
             .worldRenderingParams =
                 PlayerAvatarManager::Instance().getAvatarWorldRenderingParams(),
             .episodeTab = isTour ? std::optional(EpisodeMainSceneTabType::Wardrobe) : std::nullopt,
             .startWithHiddenIconsPanel = isTour});
    }
}

// The board is looked up at the tap and not when the button is wired, so a change of board in
// between is respected.
void openBoard() {
    if (canLeave()) {
        TaskControllerExtensions::openMergeLevelScene(*TaskManager::Instance().currentBordTasks());
    }
}

} // namespace

void ChooseLevelScene::initButtons() {
    // With an invalid time none of the wiring below happens; what connectSignals() attached, such
    // as the settings button, stays in place.
    if (LoadGame::isTimeInvalid()) {
        return;
    }
    stickers_->init(mergeSceneType());
    initEpisodeSceneLayout(sceneUILayout());
    tasksActionViewer_->hookOnTaskFinished = weakly(this, [this](const Ref<SerTask>& task) {
        // When the task completes the shown episode, the move to the next one takes over: the hook
        // returns before the tutorials hear of the task. The next episode is held by a Ref in the
        // callback, since the route runs later.
        if (const Ref<EpisodeInfo> next = episodeAfterShownOne(*task)) {
            planInGameRoute(weakly(this, [this, next] { openNextEpisode(next); }));
            return;
        }
        TutorialManager::onTaskFinished(*task);
        if (TutorialManager::isPremiereFirstTask(*task)) {
            Tutorial_ZodidavidIveda_Play::startTutorial(*this);
        }
    });
    TutorialManager::signalOnTaskFinished().AddListener(this, [this] {
        planInGameRoute(weakly(this, [this] {
            // The count is read when the planned route runs and not when the task ends. With 0
            // ready tasks the pop-up stays closed.
            if (TaskManager::Instance().mainTasks()->readyToFinishMapTasks().value() > 0) {
                openTasksPopUp(nullptr);
            }
        }));
    });

    const Ref<EpisodeInfo>& episode = worldRenderer_->episodeInfo();
    tabSwitcher_->sceneObject().setActive(episode && !hasDownloadFailed_);
    // A failed download wins over an existing episode, because the renderer can know the episode
    // although its files are missing. With no episode and no failure, neither branch runs.
    if (hasDownloadFailed_) {
        showFailedDownload();
    } else if (episode) {
        initEpisodeWidgets(*episode);
    }
}

// Example: the map shows episode 3, the line has moved on to 4, the finished task belongs to 3 and
// 3 is done, so the result is 4. If the line is still at 3, or the task came from episode 2, the
// result is null and the map stays where it is.
Ref<EpisodeInfo> ChooseLevelScene::episodeAfterShownOne(const SerTask& task) const {
    const Ref<EpisodeInfo>& shown = worldRenderer_->episodeInfo();
    const Ref<EpisodeInfo>& current = params_.taskController->currentEpisodeInfo();
    if (!shown || !current || current == shown || task.fullTaskId.episodeId != shown->episodeId() ||
        !params_.taskController->isEpisodeDone(shown->episodeId())) {
        return nullptr;
    }
    return current;
}

void ChooseLevelScene::openNextEpisode(const Ref<EpisodeInfo>& episode) {
    // It opens as after a restart, with the start routes, and then offers the episode's first
    // tasks as the map does after any task.
    const auto offerTasks = [](MapScene& scene) {
        // The cast holds because onStartFullyVisible() passes the map itself to the custom route.
        ChooseLevelScene& map = static_cast<ChooseLevelScene&>(scene);
        MapStartRoutes::showStartRoutes(
            map, weakly(&map, [&map] {
                // Asks the line that this map shows, which need not be the main one.
                if (map.params_.taskController->readyToFinishMapTasks().value() > 0) {
                    map.openTasksPopUp(nullptr);
                }
            }));
    };
    // Naming the episode makes init() keep it instead of asking the line for its current one. A
    // custom route replaces the start routes, which is why offerTasks runs them itself. If the new
    // episode fails to download, the route is dropped and the start routes run without the offer.
    openScene({.taskController = params_.taskController,
               .worldRenderingParams = WorldRenderingParams{.episodeInfo = episode},
               .customRoute = offerTasks});
}

// The layout's flags decide what is visible, while the click listeners are connected whether a
// button shows or not.
void ChooseLevelScene::initEpisodeSceneLayout(const EpisodeSceneButtons& layout) {
    TaskPopUp::showTaskIcon(*this);
    taskIcon_->sceneObject().setActive(layout.hasTaskButton);

    const Ref<ITaskController> board = TaskManager::Instance().currentBordTasks();
    if (const Ref<IMergeGameEvent> event = board->gameEvent()) {
        const auto line = TaskManager::Instance().zodidavidIvedaTasks();
        // The event's id serves as the id of its episode on this line. With no event, or no
        // episode under that id, the play button keeps the sprite it has.
        if (const Ref<EpisodeInfo> episode = line->getEpisodeById(event->eventId())) {
            playButton_->setSpriteFromThem(episode->package().theme);
        }
    }
    playButton_->signalOnLevelClick.AddListener(this, openBoard);
    playButton_->sceneObject().setActive(layout.hasPlayButton);

    socialButtons_->sceneObject().setActive(layout.hasSocialButton);
    // A pop-up would leave a bubble of the folded-out buttons standing over it.
    onPopUpShown.subscribe(*socialButtons_, [holder = &*socialButtons_] { holder->hideBubbles(); });
    // Folded stickers open over the room, as the feature buttons' bubbles do, and close alike.
    const CallbackVoid foldStickers = [stickers = &*stickers_] { stickers->foldAway(); };
    onPopUpShown.subscribe(*stickers_, foldStickers);
    // SKIP_INITIAL leaves out the call for the tab that is already active, so only a real switch
    // folds the stickers.
    tabSwitcher_->activeTab().subscribe(*stickers_, foldStickers, SKIP_INITIAL);
    worldRenderer_->signalOnWorldClick.subscribe(*stickers_, foldStickers);
    // The social block may lack this button, so the result of the search is tested before use, as
    // it is for the friends button below.
    if (auto* avatarButton =
            socialButtons_->sceneObject().find<PlayerAvatarButton>("avatarButton")) {
        avatarButton->signalOnClick.AddListener(this, openAvatar);
    }
    // The referrer goes into the route so that the map can later be told where the visit began. A
    // layout other than AvatarEpisode counts as the main episode scene.
    const FriendVisitSceneReferrer referrer = layout.layout == EpisodeSceneUILayout::AvatarEpisode
                                                  ? FriendVisitSceneReferrer::AvatarEpisodeScene
                                                  : FriendVisitSceneReferrer::MainEpisodeScene;
    const auto openFriends = [referrer] {
        if (canLeave() && FriendsManager::isFeatureActive()) {
            FarmFriendsRoute::startRoute(referrer, {});
        }
    };
    if (auto* friendsButton = socialButtons_->sceneObject().find<FriendsButton>("friendsButton")) {
        friendsButton->signalOnClick.AddListener(this, openFriends);
    }
    singleFriendsButton_->sceneObject().setActive(layout.hasSingleFriendsButton &&
                                                  singleFriendsButton_->isFeatureEnabled());
    singleFriendsButton_->signalOnClick.AddListener(this, openFriends);
    // The line is read at the tap, so the button leads to the line that was visited last by then.
    backToMainEpisodeButton_->signalOnClick().AddListener(
        this, [] { openLine(TaskManager::Instance().previousVisitedTask()); });
    backToMainEpisodeButton_->sceneObject().setActive(layout.hasBackToMainEpisodeButton);
    mainEpisodeButton_->signalOnClick().AddListener(
        this, [] { openLine(TaskManager::Instance().mainTasks()); });
    mainEpisodeButton_->sceneObject().setActive(layout.hasMainEpisodeButton);

    initEpisodeButton(*ravavizoVidoButton_, layout.hasRavavizoVidoButton);
    ravavizoVidoButton_->signalOnClick.AddListener(
        this, [] { openLine(TaskManager::Instance().ravavizoVidoTasks()); });
    // The event's button follows its event on the map of every line, unless the event is off.
    initEpisodeButton(*zodidavidIvedaButton_, GameFeatures::zovorozevEventFeature());
    if (GameFeatures::zovorozevEventFeature()) {
        // The launcher is set up only with the event on; otherwise the button is hidden and its
        // component stays untouched.
        zodidavidIvedaButton_->sceneObject().component<ZovorozevStartButtonLauncher>()->init();
    }
    // The two buttons stand one above the other, and so would their bubbles: a tap on either
    // closes the other's.
    for (auto [tapped, other] : {std::pair{&*ravavizoVidoButton_, &*zodidavidIvedaButton_},
                                 std::pair{&*zodidavidIvedaButton_, &*ravavizoVidoButton_}}) {
        // The loop runs once per direction. Tapping the first button tells the second which one
        // was tapped, and the second pass does the reverse. The pointers are captured by value, as
        // the loop's pairs are gone when a tap comes.
        tapped->button().signalOnClick().AddListener(
            other, [tapped, other] { other->onGroupButtonClick(*tapped); });
    }
}

// The bubble closes on the same three events that fold the stickers: a pop-up, a tab switch and a
// tap on the world.
void ChooseLevelScene::initEpisodeButton(LockedFeatureButton& button, bool isAllowed) {
    button.sceneObject().setActive(isAllowed && button.isFeatureEnabled());
    const CallbackVoid hideItsBubble = [&button] { button.onHide(); };
    onPopUpShown.subscribe(button, hideItsBubble);
    tabSwitcher_->activeTab().subscribe(button, hideItsBubble, SKIP_INITIAL);
    worldRenderer_->signalOnWorldClick.subscribe(button, hideItsBubble);
}

void ChooseLevelScene::initEpisodeWidgets(const EpisodeInfo& episode) {
    const EpisodeTabsSet& tabsSet = episode.package().mainSceneTabsSet;
    tabSwitcher_->init(&tabsSet);
    if (tabsSet.withAdditionalWidget) {
        // The progress bar is set up again whenever the line's active tasks change, so it follows
        // them without a refresh from elsewhere.
        params_.taskController->activeMapTasks().subscribe(
            this, [this] { progressBar_->init(taskController(), *progressBarInfoPlace_); });
        eventTimer_->initTimer(params_.taskController->gameEvent());
    }
    // A requested tab is chosen after the switcher has its set of tabs and before the renderer
    // subscribes below.
    if (params_.episodeTab) {
        switchToTab(*params_.episodeTab);
    }
    // There is no SKIP_INITIAL here on purpose: the renderer needs the starting tab at once, and
    // not just later switches.
    tabSwitcher_->activeTab().subscribe(
        this, [this](EpisodeMainSceneTabType tab) { worldRenderer_->setTab(tab); });
}

void ChooseLevelScene::showFailedDownload() {
    reloadButton_->signalOnClick().AddListener(this, [this] {
        if (canLeave()) {
            // The force flag makes the loading try the download again. No episode is named, so
            // init() takes the line's current rendering params, and a custom route of the failed
            // opening is not carried over.
            openScene({.taskController = params_.taskController,
                       .forceDownloadEpisodeDependencies = true});
        }
    });
    worldRenderer_->showFailedDownloadRoot();
    // Overrides a start with hidden UI, since the player needs the interface to get out of this
    // state.
    setUiVisible(true);
}
