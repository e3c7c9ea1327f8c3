#pragma once

#include "core/callbacks/signal.h"
#include "platform/base/cancellation.h"
#include "platform/base/ordered.h"
#include "platform/base/weak.h"
#include "platform/ui/widgets.h"
#include "world_view/decor_chooser/choose_decor_params.h"
#include "world_view/map/episode_decor_editor.h"

class GameScene;
class GGButton;
class ITabScene;
class MainDialogViewer;
class SomeTimeLaterViewer;
class TapToContinueOverlay;

/// Plays a map task's script over the open episode, one step after the other. It is the one place
/// where a task's chosen state is saved, and so where the task is paid for.
///
/// A script ends with its scene: from the moment another scene opens it saves nothing.
class TasksActionViewer : public Component {
public:
    TasksActionViewer();
    ~TasksActionViewer() override;

    /// That of the open map, or null.
    static TasksActionViewer* Instance();

    void init(GameScene& parentScene, WorldRenderer& worldRenderer, MainDialogViewer& dialogViewer);
    void setDepth(int depth);

    /// While a script plays, these two only call back.
    void showTaskActions(const Ref<SerTask>& task, CallbackVoid finalCallback = {});
    /// Plays nothing but the choice of a done task's decor.
    void showChangeVariationForTask(const Ref<SerTask>& task, CallbackVoid finalCallback = {},
                                    const std::vector<int>& preselectedIds = {});
    /// Plays further steps for the task whose script is playing.
    Task<void> executeTasks(std::vector<SerTaskAction> actions);
    bool isTaskRunning() const { return currentTask_ != nullptr; }

    /// Finishes the task with that decor, or changes the decor of a done one.
    void saveStateChange(const SerTask& task, int serverId, TaskPricingMode pricingMode);
    /// An editor of the task's group; empty, with a warning, if the episode lacks the group.
    Ref<IEpisodeDecorEditor> getEpisodeDecorEditor(const SerTask& task,
                                                   const SerTaskAction& action) const;

    /// False plays scripts without finishing their tasks, for the developer panel.
    bool sendToServer = true;
    Signal<Ref<SerTask>> signalOnTaskStarted;
    SignalVoid signalOnTaskFinished;
    /// After the final callback of a script that was not an edit.
    Callback<void(const Ref<SerTask>&)> hookOnTaskFinished;

private:
    using DecorEditors = std::vector<Ref<IEpisodeDecorEditor>>;

    void onEnabled() override;
    void onDisabled() override;

    // The script.
    Task<void> play(Ref<SerTask> task, std::vector<SerTaskAction> actions, bool editMode,
                    CallbackVoid finalCallback);
    void onTasksStarted();
    void onTasksFinished(bool editMode);
    Task<void> showOneAction(const SerTaskAction& action);
    bool isInterrupted() const;
    Task<void> wait(float seconds);
    Task<void> showCard(SomeTimeLaterMode mode);
    Task<void> hideCard();

    // The story.
    Task<void> showBigDialog(SerTaskAction action);
    Task<void> playHeroAnimation(SerTaskAction action);

    // Decor: tasks_action_viewer_decor.cpp.
    Task<void> changeState(SerTaskAction action);
    Task<void> changeStateTemporary(SerTaskAction action);
    Task<void> confirmState(SerTaskAction action, std::string stateId);
    Task<void> changeStateChoose(SerTaskAction action);
    Task<void> chooseAvatarState(SerTaskAction action);
    Task<void> cameraFocusOn(SerTaskAction action);
    std::vector<DependentGroupInfo> getStateDependentGroupTasks(const SerTaskAction& action) const;
    std::vector<IncompatibleGroupInfo> getIncompatibleGroupTasks(const SerTaskAction& action) const;
    void updateRelatedGroupPropertyTasks(const SerTask& task, int serverId);

    // The end of an episode: tasks_action_viewer_reveal.cpp.
    Task<void> episodeReveal(SerTaskAction action);
    Task<void> revealEpisodeRoom(Ref<ITabScene> tabScene, CancellationToken skip);
    Task<void> revealEpisodeHero(Ref<ITabScene> tabScene, SerTaskAction action,
                                 CancellationToken skip);
    DecorEditors prepareEpisodeDecorEditors(EpisodeTaskType taskType,
                                            const OrderedMap<std::string, std::string>& baseStates);
    Task<void> flashIn();
    Task<void> flashOut();
    Task<void> showRevealEpisodeBonusOverlay();
    Task<void> showEpisodeMilestoneBonus();

    Child<Panel> uipanel_{this};
    Child<Panel> inputShield_{this, "inputShield"};
    Child<GGButton> skipActionButton_{this, "skipActionButton"};
    Child<SomeTimeLaterViewer> someTimeLaterViewer_{this};
    Child<TapToContinueOverlay> tapToContinueOverlay_{this};

    Weak<GameScene> parentScene_;
    Weak<WorldRenderer> worldRenderer_;
    Weak<MainDialogViewer> mainDialogViewer_;
    Ref<SerTask> currentTask_;
    bool currentEditMode_ = false;
    int preselectedServerId_ = -1;
    bool isSomeTimeLaterVisible_ = false;
};
