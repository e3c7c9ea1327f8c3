#pragma once

#include "app/scenes/pop_up.h"
#include "events/train/ui/train_track_widget.h"

NAMED_ENUM(ShipmentsLayout, Active, LevelRequired);

/// The deliveries, one track widget a track. Every change that spans a track runs here: replacing
/// an order, sending a truck, speeding up its way back, letting it arrive and unloading it. Each
/// pairs a call of the manager, which saves, with the track's transition; a track's busy marker
/// lets one of them run at a time.
class TrainTasksPopUp : public PopUp {
public:
    /// Over the active scene; calls back once it has woken.
    static void createPopUp(Callback<void(TrainTasksPopUp&)> onOpened, CallbackVoid onDropped = {});

    static Ref<ITaskController> taskController();
    GGButton& gameStoreButton() const { return *shopButton_; }
    TrainTrackWidget* trackWidget(int trackId) const;

    Task<void> refreshTask(int trackId, RefreshTaskType refreshTaskType);
    /// Plays the track's change of order; gives the token that it heeded.
    Task<CancellationToken> refreshTrainTrack(int trackId);
    Task<void> onSendTrainClick(int trackId);
    Task<void> onSpeedUpClick(int trackId, PurchaseType speedUpType);
    Task<void> onCollectRewardsClick(int trackId);
    Task<void> onWaitingTrainTimeUp(int trackId);
    void tryToCloseInfoPopup();
    void onShowInfoPopup(const TrainTrackWidget& widget);
    void startTutorialIfCan();

    bool isTutorial() const { return isTutorial_; }
    void setTutorial(bool tutorial) { isTutorial_ = tutorial; }

    SignalVoid signalOnExperienceLockClick;

private:
    void onFirstFrame() override;
    void onPopUpFullyVisible() override;
    void connect(TrainTrackWidget& widget);
    std::optional<TrainTrackFullInfo> info(int trackId) const;
    /// Sets the track's busy marker; empty when it was set already.
    Ref<TrainTrackWidget> markBusy(int trackId) const;

    Child<GGButton> shopButton_{this, "shopButton"};
    Child<StateLayout> shipmentsLayout_{this, "shipments"};
    Child<Label> reachLevelLabel_{this, "reachLevelLabel"};
    std::vector<Ref<TrainTrackWidget>> trackWidgets_;
    bool isTutorial_ = false;
};
