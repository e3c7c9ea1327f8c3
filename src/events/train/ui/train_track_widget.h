/*
 * Shows one delivery track and passes its controls' events on. State comes in as
 * TrainTrackFullInfo snapshots, given first to init and then to the methods that show, refresh or
 * complete a delivery. Requests go out as signals, most of them carrying an int, while the
 * handlers for single freight cars are awaitable tasks. Between calls the widget keeps the current
 * task, an animation flag and a record of the order last put on the strip, against which a new
 * snapshot can be compared.
 */
#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "events/train/train_shipments_manager.h"
#include "events/train/ui/train_controller.h"
#include "platform/base/weak.h"
#include "task_catalog/task_controller.h"

NAMED_ENUM(TrainTrackLayout, BlockedByExperience, ActiveTask, WaitingForTrain, PrizesArrived);
NAMED_ENUM(SpeedUpLayout, OnlyCrystals, RvOrCrystals);
// Numbering starts at 1, so a value equals its number of prizes: four prizes are FourPrizes, which
// is 4. Zero and anything above five have no value here, so a count must lie within 1 to 5 before
// it is cast.
NAMED_ENUM(TrainRewardLayout, OnePrize = 1, TwoPrizes, ThreePrizes, FourPrizes, FivePrizes);
NAMED_ENUM(BlockRVLayout, Avaliable, Blocked);

/// One delivery track of the pop-up: locked until the player's level reaches it, an order with its
/// delivery, a truck on its way back with a countdown, or a prize train waiting to be unloaded.
/// The changes that span the whole track are started by the pop-up through its signals; the
/// trailers' own presses are handled here.
class TrainTrackWidget : public Component {
public:
    void init(int trackId, const TrainTrackConfig& config, const TrainTrackFullInfo& trainTrackInfo,
              Ref<ITaskController> newTaskController, const SubjectContextRef& context);
    void initTrackLayout(const TrainTrackFullInfo& trainTrackInfo);

    // The tasks take the info by value because a Task can still be running after the caller's
    // statement has ended, when a reference could dangle. The void refreshes below finish before
    // they return, so a const reference is enough for them.
    Task<void> refreshTrainTask(TrainTrackFullInfo trainTrackInfo, CancellationToken token);
    Task<void> showTrainTask(TrainTrackFullInfo trainTrackInfo, CancellationToken token);
    Task<void> showTrainTaskPrizes(TrainTrackFullInfo trainTrackInfo, CancellationToken token);
    Task<void> completeTrainTask(TrainTrackFullInfo trainTrackInfo, CancellationToken token);
    Task<void> collectPrizesAnimation(CancellationToken token);

    void refreshActiveTaskWidget(const TrainTrackFullInfo& trainTrackInfo);
    void refreshWaitingTrainWidget(const TrainTrackFullInfo& trainTrackInfo);
    void checkForRVBlocking();
    void refreshSendTrainButton();
    void refreshSendTrainButton(bool canSendTrain, bool isTutorial);
    void refreshRefreshTrainButton();
    // Neither this nor showTaskWidget takes a token, so a caller that can be cancelled has to test
    // its own token after awaiting them.
    Task<void> hideTaskWidget();
    Task<void> showTaskWidget();

    Task<void> onGetRequiredItemClick(int freightCarId, PurchaseType purchaseType);
    Task<void> onUnlockPrizeClick(int freightCarId, RefreshTaskType refreshTaskType);
    Task<void> onCollectItemClick(int freightCarId, CancellationToken token);
    Task<void> collectAllItems();
    bool trySendTrain();
    void showRewards();
    void tryToCloseInfoPopup();

    Task<void> centerOnButtonForTutorial(Ref<GGButton> targetButton);
    // A bare pointer that owns nothing and can be null, where sendButton gives a reference.
    GGButton* getCollectItemButtonForTutorial() const;
    Label& timerLabel() const;
    CandyButton& sendButton() const { return *sendTrainButton_; }
    Panel& trainPanel() const { return trainController_->trainPanel(); }
    TrainController& trainController() const { return *trainController_; }

    // Refers to the member itself, so it shows another task once trainTask_ is reassigned. Copy
    // the Ref to hold on to one task across an await.
    const Ref<IBoardTask>& trainTask() const { return trainTask_; }
    bool isAnimationRunning() const { return isAnimationRunning_; }
    // A plain flag, not a counter: if two animations overlap, the first to finish clears it for
    // both. Code that sets it must clear it on every way out, cancellation included.
    void setAnimationRunning(bool running) { isAnimationRunning_ = running; }
    int trainTrackId() const { return trainTrackId_; }

    SignalVoid signalOnExperienceLockClick;
    SignalInt signalOnRefreshTaskClick;
    SignalInt signalOnSendTrainClick;
    SignalInt signalOnSpeedUpVideoClick;
    SignalInt signalOnSpeedUpCrystalsClick;
    SignalInt signalOnCollectRewardsClick;
    SignalInt signalOnWaitingTrainTimeUp;
    SignalInt signalOnRefreshTaskByCrystals;
    Signal<Ref<TrainTrackWidget>> signalOnShowInfoPopup;

private:
    void connectButtons();
    void connectTrain();
    // The optional can be empty, so callers need a path for a track without info.
    std::optional<TrainTrackFullInfo> currentInfo() const;
    /// Whether the delivery on the strip still shows the track's current order.
    bool showsCurrentOrder() const;
    void rememberShownOrder(const TrainTrackFullInfo& trainTrackInfo);

    Child<StateLayout> trackLayout_{this};
    Child<TrainController> trainController_{this};
    Child<SceneObject> taskWidgetNode_{this, "taskWidget"};
    Child<StateLayout> blockRVLayout_{this, "blockRV"};
    Child<Label> experienceLockLabel_{this, "experienceLockLabel"};
    Child<GGButton> experienceButton_{this, "experienceButton"};
    Child<StateLayout> rewardLayout_{this, "rewards"};
    Child<RewardedVideoButton> refreshTaskItemsButton_{this, "refreshTaskItemsButton"};
    Child<Label> waitTimeLabel_{this, "waitTimeLabel"};
    Child<CandyButton> sendTrainButton_{this, "sendTrainButton"};
    Child<GGButton> prizesInfoButton_{this, "prizesInfoButton"};
    Child<Widget> infoWidgetPlace_{this, "infoWidgetPlace"};
    Child<GGButton> refreshTaskByCrystalsButton_{this, "refreshTaskByCrystalsButton"};
    Child<Label> refreshCrystalsLabel_{this, "refreshCrystalsLabel"};
    Child<GGButton> prizesButton_{this, "prizesButton"};
    Child<Label> speedUpTimeLabel_{this, "speedUpTimeLabel"};
    Child<RewardedVideoButton> speedUpVideoButton_{this, "speedUpVideoButton"};
    Child<CandyButton> speedUpCrystalsButton_{this, "speedUpCrystalsButton"};
    Child<BackwardTimer> arrivalTrainTimer_{this, "arrivalTrainTimer"};
    Child<StateLayout> speedUpLayout_{this, "speedUp"};
    Child<CandyButton> collectRewardsButton_{this, "collectRewardsButton"};

    std::string infoWidgetTemplate_ = "prizeBubble";
    Ref<IBoardTask> trainTask_;
    bool isAnimationRunning_ = false;
    Ref<ITaskController> taskController_;
    Ref<IMergeTableController> tableController_;
    // Held by value, so it does not depend on the lifetime of the object passed to init.
    TrainTrackConfig trackConfig_;
    int trainTrackId_ = 0;
    SubjectContextRef parentContext_;
    // Weak, so the bubble may be gone while the track lives on; test it before use.
    // isPrizeInfoShown_ is a separate bool and does not change by itself when the bubble goes.
    Weak<PrizeViewersInfoWidget> infoWidget_;
    bool isPrizeInfoShown_ = false;
    /// The items of the order that the delivery on the strip was built for; empty for none.
    std::vector<MergeItemQuantity> shownOrder_;
    // Starts at -1 beside an empty shownOrder_, which together mean that no order has been
    // recorded.
    int shownTrain_ = -1;
};
