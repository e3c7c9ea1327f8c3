/*
 * Declares the board screen, which owns the running game and serves as host for the tasks pop-up,
 * sales and flying prizes. A caller passes a table controller and a task controller to openScene
 * or getLoadingTask; the scene keeps both and builds the game from the first during loading. The
 * interface methods then answer from the child widgets or from the task controller. The widgets
 * belong to the scene itself, whereas the game appears later and is destroyed when the scene is
 * disabled.
 */
#pragma once

#include "app/scenes/game_scene.h"
#include "app/scenes/hide_ui.h"
#include "app/scenes/sale_scene.h"
#include "world_view/task_popup/task_pop_up_scene.h"

class GGButton;
class IMergeTableController;
class MergeBasicAnimation;
class MergeGameRunner;
class MergeUserInput;
class PrizeDestinationTutorialButton;
class SceneFlyAnimationViewer;
class TasksView;
class TopPanel;
class Widget;

/// The screen on which one board is played, beside the tasks of one task controller.
class MergeLevelScene : public GameScene,
                        public ITaskPopUpScene,
                        public IHideUI,
                        public ISaleScene {
public:
    // Both controllers are required: the scene uses them without checking for null.
    struct Params {
        Ref<IMergeTableController> mergeTableController;
        Ref<ITaskController> taskController;
    };

    MergeLevelScene();
    ~MergeLevelScene() override;

    static void openScene(Params params);
    static Ref<ILoadingTaskV2> getLoadingTask(Params params,
                                              Callback<void(MergeLevelScene&)> onScene = {});

    /// The running game; empty until the loading has started it.
    const Ref<MergeGameRunner>& manager() const { return manager_; }
    MergeBasicAnimation& mergeAnimation() const { return *mergeAnimation_; }
    MergeUserInput& userInput() const { return *userInput_; }
    TopPanel& topPanel() const { return *topPanel_; }
    TasksView& tasksView() const { return *tasksView_; }
    TaskIcon& backToMainSceneButton() const { return *backToMainSceneButton_; }
    PrizeDestinationTutorialButton& inventoryButton() const { return *inventoryButton_; }

    void openMainScene();
    void openInventoryPopUp();
    void openHowToPlay();
    void hideAllUI(bool showUI) override;
    /// Spends one unit of the balance "rechargeOffer", if the player has any, on all generators.
    void tryToRechargeGenerators();
    /// Sales show no buttons on the board.
    void instantiateSaleIcon(const Sale&) override {}

    // The board offers no task icon through this interface, so callers have to cope with null.
    TaskIcon* taskIconButton() override { return nullptr; }
    /// Board tutorials wait while the tasks pop-up is open.
    void onTaskPopUpOpened() override;
    // Must follow each opening, or the tutorials would stay held back.
    void onTaskPopUpClosed() override;
    void openTasksPopUp(const Ref<IMapTask>& selectedTask) override;

    MergeSceneType mergeSceneType() const override;
    Ref<ITaskController> taskController() const override;

    Panel* topDepthPanel() override;
    ITopPanelPrizeDestinations* topPanelPrizeDestinations() override;
    IPrizeDestination* itemsPrizeDestination() override;
    IPrizeDestination* inventoryPrizeDestination() override;
    IPrizeDestination* playerAvatarPrizeDestination() override;
    ISceneFlyAnimationViewer* flyAnimationViewer() override;

private:
    // Everything else in the loading reads params_, so this has to come first.
    void init(Params params);
    Ref<ILoadingTaskV2> getBeforeStartLoadingTask() override;
    Routine delayAndContinueInit();
    void initButtons();
    void initTable();
    void onStartFullyVisible() override;
    void playMusic();
    // The flag is true when the first merge lesson has started, in which case the regular
    // tutorials are not begun.
    void onOpenSceneRoutesDone(bool isFirstLesson);
    void showInGameRoutes();
    void onPopUpOpened(PopUp& popUp);
    void onPause(bool isPaused) override;
    void onDisabled() override;

    // Some children are given by type alone, others also by name. uiPanel_ and topDepthPanel_ are
    // both of type Panel, so the name is what tells them apart.
    Child<MergeBasicAnimation> mergeAnimation_{this};
    Child<MergeUserInput> userInput_{this};
    Child<TopPanel> topPanel_{this};
    Child<TasksView> tasksView_{this};
    Child<Panel> uiPanel_{this, "uiPanel"};
    Child<TaskIcon> backToMainSceneButton_{this, "homeButton"};
    Child<PrizeDestinationTutorialButton> inventoryButton_{this, "inventoryButton"};
    // Handed to MergeUserInput, which reports a drag over this area as one over the inventory.
    Child<Widget> inventoryDropZone_{this, "inventoryDropZone"};
    Child<GGButton> howToPlayButton_{this, "howToPlayButton"};
    Child<SceneFlyAnimationViewer> flyAnimationViewer_{this};
    Child<Panel> topDepthPanel_{this, "topDepthPanel"};
    // Kept for the scene's whole life, since the type, theme and task queries still go through it
    // after loading.
    Params params_;
    Ref<MergeGameRunner> manager_;
};
