/*
 * Declares the map as one scene object that also answers for the task pop-up, the tabs, the sales
 * and the hiding of the interface. Callers start it through getLoadingTask() or reach the running
 * one through active(), and the overrides let shared code drive it without knowing its type. Its
 * child widgets do the visible work, while params_ and two flags hold the state that loading,
 * scripts and buttons share.
 */
#pragma once

#include "app/scenes/hide_ui.h"
#include "app/scenes/map_scene.h"
#include "game/map/play_button.h"
#include "sales/ui/sales_route.h"
#include "social/ui/social_buttons_holder.h"
#include "world_view/map/episode_tab_switcher.h"
#include "world_view/task_popup/task_pop_up_scene.h"

// Forward declarations are enough for the inline accessors, which just pass references on. Code
// that calls into these types has to include their headers.
class EpisodeInfo;
class EventTimer;
class FriendsButton;
class GGButton;
class LockedFeatureButton;
class MainDialogViewer;
class MapStickers;
class SceneFlyAnimationViewer;
class SerTask;
class TasksActionViewer;
class TasksProgressBar;
class TopPanel;
class WorldRenderer;
enum class CurrencyType;
struct EpisodeSceneButtons;

/// The map: an episode's room and hero, the way to its tasks and to the board, and the stickers of
/// whatever is on offer. It is the first scene, and the one that the others return to.
class ChooseLevelScene : public MapScene,
                         public ITaskPopUpScene,
                         public ITabScene,
                         public IHideUI,
                         public ISaleScene {
public:
    /// For a loading that is already running.
    static Ref<ILoadingTaskV2> getLoadingTask(Params params = {});
    /// The active scene, if it is the map.
    static ChooseLevelScene* active();

    ChooseLevelScene();
    ~ChooseLevelScene() override;

    // Applies to both zones and the top panel at once and does not look at a running script; use
    // hideAllUI() where a script may be playing.
    void setUiVisible(bool isVisible);
    /// False hides the interface; true shows it, unless a task's script is playing.
    void hideAllUI(bool show) override;
    void setActiveIconsPanel(bool isActive);
    void hideTutorialArrows();
    void switchToTab(EpisodeMainSceneTabType tab) override;

    Ref<ITaskController> taskController() const override;
    const EpisodeSceneButtons& sceneUILayout() const;
    FriendVisitSceneReferrer friendVisitReferrer() const override {
        return params_.friendVisitReferrer;
    }

    // MapScene
    bool hasLoadingError() const override { return hasDownloadFailed_; }
    // These accessors are const but return mutable objects, so a const scene does not protect its
    // children from change.
    WorldRenderer& worldRenderer() const override { return *worldRenderer_; }
    TasksActionViewer& tasksActionViewer() const override { return *tasksActionViewer_; }
    PlayButton& nextLevelButton() const override { return *playButton_; }
    SceneObject* nextFreeEventPlace() const override;
    SceneObject* nextFreeSalePlace() const override;

    EpisodeMainSceneTabSwitcher& tabSwitcher() const { return *tabSwitcher_; }
    MapStickers& stickers() const { return *stickers_; }

    // ISaleScene
    void instantiateSaleIcon(const Sale& sale) override;

    // ITaskPopUpScene
    TaskIcon* taskIconButton() override { return taskIcon_.get(); }
    void onTaskPopUpOpened() override { hideTutorialArrows(); }
    void onTaskPopUpClosed() override;
    void openTasksPopUp(const Ref<IMapTask>& selectedTask) override;

    // IScenePrizeDestinations
    Panel* topDepthPanel() override;
    ITopPanelPrizeDestinations* topPanelPrizeDestinations() override;
    IPrizeDestination* itemsPrizeDestination() override;
    // Prizes for the inventory fly to the same place as items, the play button.
    IPrizeDestination* inventoryPrizeDestination() override { return itemsPrizeDestination(); }
    IPrizeDestination* playerAvatarPrizeDestination() override;
    ISceneFlyAnimationViewer* flyAnimationViewer() override;

    MergeSceneType mergeSceneType() const override;
    bool canBakeAllPopUps() const override { return true; }

    /// Each time a pop-up opens over the map.
    Subject<> onPopUpShown;

private:
    // Has to run before the loading steps and before softCurrency(), as it supplies the line and
    // the rendering params that they dereference.
    void init(Params params);
    Ref<ILoadingTaskV2> getBeforeStartLoadingTask() override;
    void onSetSceneDepth(int depth) override;
    void onStartFullyVisible() override;
    void isPopUpActive(bool isActive) override;
    void onBeforeDestroy() override;

    void connectSignals();
    void onTaskStarted(const SerTask& task);
    void onPopUpOpened(PopUp& popUp);
    void setLowerUiVisible(bool isVisible);
    void fade(SceneObject& node, bool isVisible);
    // Falls back to coins when the map shows no episode.
    CurrencyType softCurrency() const;

    // choose_level_scene_buttons.cpp
    void initButtons();
    void initEpisodeSceneLayout(const EpisodeSceneButtons& layout);
    // isAllowed is the caller's condition, from the layout or an event switch. The button's own
    // feature check has to pass as well before it shows.
    void initEpisodeButton(LockedFeatureButton& button, bool isAllowed);
    void initEpisodeWidgets(const EpisodeInfo& episode);
    void showFailedDownload();
    /// The line's current episode when the task has just finished the one on show, else null.
    Ref<EpisodeInfo> episodeAfterShownOne(const SerTask& task) const;
    void openNextEpisode(const Ref<EpisodeInfo>& episode);

    Child<WorldRenderer> worldRenderer_{this};
    Child<TasksActionViewer> tasksActionViewer_{this};
    Child<MainDialogViewer> dialogViewer_{this};
    Child<TopPanel> topPanel_{this};
    Child<Panel> topDepthPanel_{this, "topDepthPanel"};
    Child<SceneFlyAnimationViewer> flyAnimationViewer_{this};

    // The upper zone. It fades only through setUiVisible(), so it stays in view while a pop-up
    // hides the bottom zone.
    Child<Panel> uiZone_{this, "uiZone"};
    Child<SceneObject> iconsPanel_{this, "iconsPanel"};
    Child<MapStickers> stickers_{this};
    Child<GGButton> settingsButton_{this, "settingsButton"};
    Child<SocialButtonsHolder> socialButtons_{this, "socialButtons"};
    Child<FriendsButton> singleFriendsButton_{this, "singleFriendsButton"};
    Child<LockedFeatureButton> ravavizoVidoButton_{this, "ravavizoVidoButton"};
    Child<LockedFeatureButton> zodidavidIvedaButton_{this, "zodidavidIvedaButton"};
    Child<TasksProgressBar> progressBar_{this};
    Child<SceneObject> progressBarInfoPlace_{this, "progressBarInfoPlace"};
    Child<EventTimer> eventTimer_{this};
    Child<GGButton> reloadButton_{this, "reloadButton"};

    // The bottom zone fades together with uiZone_ in setUiVisible(), and on its own for pop-ups
    // and for the renderer's hide signal.
    Child<Panel> uiZoneBottom_{this, "uiZoneBottom"};
    Child<EpisodeMainSceneTabSwitcher> tabSwitcher_{this};
    // The child's name differs from the member's, so look for "taskButton" when searching by
    // object name.
    Child<TaskIcon> taskIcon_{this, "taskButton"};
    Child<PlayButton> playButton_{this};
    Child<GGButton> mainEpisodeButton_{this, "mainEpisodeButton"};
    Child<GGButton> backToMainEpisodeButton_{this, "backToMainEpisodeButton"};

    // init() completes the line and the rendering params. onStartFullyVisible() later empties
    // customRoute and onCustomRouteDropped, and clears openFriendsPopUp where it uses it, so those
    // fields no longer tell how the map was opened.
    Params params_;
    // Written by the check that follows drawing and false until then. It picks the reload view
    // over the episode's widgets and causes a custom route to be dropped.
    bool hasDownloadFailed_ = false;
    // True from a task's start signal to its finish signal. While it is set, the end of a dialog
    // or the closing of a pop-up does not bring the interface back.
    bool isTaskActive_ = false;
};
