/*
 * Shows one delivery track in its states: locked by level, an order to load, a truck under way, or
 * prizes that have arrived. Presses that concern the whole track go out as signals with the track
 * id, and the pop-up answers by calling the transitions here; buying, loading and unlocking on
 * single trailers are handled in place. The manager holds the real state and is asked anew for
 * each action, while the widget remembers which order its train was built for, so that presses on
 * an outdated train can be refused.
 */
#include "events/train/ui/train_track_widget.h"

#include "app/scenes/scene_layer.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/text/time_format.h"
#include "core/text/translation.h"
#include "core/tween/tween_manager.h"
#include "economy/experience/experience_manager.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "world/daily/daily_tasks.h"

#include <fmt/core.h>

REGISTER_COMPONENT(TrainTrackWidget);

namespace {

constexpr float TASK_WIDGET_SCALE_SECONDS = 0.2f;

TrainShipmentsManager& trains() {
    return TrainShipmentsManager::Instance();
}

// Keeps the order of the trailers and drops the amounts: 2 of A and 1 of B give [A, B]. Orders
// compared this way stay equal while their amounts change through loading.
std::vector<std::string> idsOf(const std::vector<MergeItemQuantity>& cars) {
    std::vector<std::string> ids;
    for (const MergeItemQuantity& car : cars) {
        ids.push_back(car.mergeItemSerializationId);
    }
    return ids;
}

std::vector<MergeItemQuantity> itemsOf(const TrainTrackFullInfo& info) {
    std::vector<MergeItemQuantity> items;
    for (const TrainRequiredItemInfo& car : info.requiredItemInfos) {
        items.push_back(car.item);
    }
    return items;
}

} // namespace

void TrainTrackWidget::init(int trackId, const TrainTrackConfig& config,
                            const TrainTrackFullInfo& trainTrackInfo,
                            Ref<ITaskController> newTaskController,
                            const SubjectContextRef& context) {
    // Loads started by a press take their cancellation token from this context, so they end with
    // the pop-up and not with the track alone.
    parentContext_ = context;
    trackConfig_ = config;
    trainTrackId_ = trackId;
    taskController_ = std::move(newTaskController);
    tableController_ = taskController_->tableController();
    trainController_->setInfoWidgetLayer(*infoWidgetPlace_);
    connectButtons();
    connectTrain();
    // What the board holds also decides whether the order may be replaced.
    tableController_->onItemsOnTableChanged().subscribe(context,
                                                        {this,
                                                         [this] {
                                                             refreshSendTrainButton();
                                                             refreshRefreshTrainButton();
                                                         }},
                                                        true);
    // Comes last, since building the layout reads the configuration, the track id and both
    // controllers set above.
    initTrackLayout(trainTrackInfo);
}

void TrainTrackWidget::connectButtons() {
    // The returned listener keeps a reference to the signal, so only signals that live as long as
    // the widget, such as its members, may be passed. The track id is read at the press, not when
    // connecting.
    const auto emitTrack = [this](const SignalInt& signal) {
        return [this, &signal] { signal.Invoke(trainTrackId_); };
    };
    experienceButton_->signalOnClick().AddListener(
        this, [this] { signalOnExperienceLockClick.Invoke(); });
    refreshTaskItemsButton_->signalOnClick.AddListener(this, emitTrack(signalOnRefreshTaskClick));
    sendTrainButton_->signalOnClick().AddListener(this, emitTrack(signalOnSendTrainClick));
    speedUpVideoButton_->signalOnClick.AddListener(this, emitTrack(signalOnSpeedUpVideoClick));
    speedUpCrystalsButton_->signalOnClick().AddListener(this,
                                                        emitTrack(signalOnSpeedUpCrystalsClick));
    collectRewardsButton_->signalOnClick().AddListener(this,
                                                       emitTrack(signalOnCollectRewardsClick));
    arrivalTrainTimer_->signalOnTimeUp.AddListener(this, emitTrack(signalOnWaitingTrainTimeUp));
    prizesInfoButton_->signalOnClick().AddListener(this, [this] { showRewards(); });
    prizesButton_->signalOnClick().AddListener(this, [this] { showRewards(); });
    refreshTaskByCrystalsButton_->signalOnClick().AddListener(
        this, emitTrack(signalOnRefreshTaskByCrystals));
}

// The train reports the index of the pressed trailer. Video and crystals share one handler for
// each action and differ only in the way of paying.
void TrainTrackWidget::connectTrain() {
    TrainController& train = *trainController_;
    train.onGetItemVideoClick.AddListener(
        this, [this](int car) { onGetRequiredItemClick(car, PurchaseType::RewardedVideo); });
    train.onBuyItemCrystalsClick.AddListener(
        this, [this](int car) { onGetRequiredItemClick(car, PurchaseType::Crystals); });
    train.onUnlockPrizeClick.AddListener(
        this, [this](int car) { onUnlockPrizeClick(car, RefreshTaskType::Video); });
    train.onCollectItemClick.AddListener(
        this, [this](int car) { onCollectItemClick(car, getCancellationToken(parentContext_)); });
    train.onByePrizeItemForCrystalsClick.AddListener(
        this, [this](int car) { onUnlockPrizeClick(car, RefreshTaskType::Crystals); });
}

std::optional<TrainTrackFullInfo> TrainTrackWidget::currentInfo() const {
    return trains().getTrainTrackInfoById(trainTrackId_);
}

// Has to follow the creation of the train, because it stores the number that the controller has at
// that moment together with the order.
void TrainTrackWidget::rememberShownOrder(const TrainTrackFullInfo& trainTrackInfo) {
    shownOrder_ = itemsOf(trainTrackInfo);
    shownTrain_ = trainController_->trainNumber();
}

// Whether a press on a trailer still concerns the manager's order. Three things can make it
// outdated: the truck is under way, the controller has moved on to another train, or the items
// differ. A train built for [A, B] is refused once the order has become [C, D].
bool TrainTrackWidget::showsCurrentOrder() const {
    const std::optional<TrainTrackFullInfo> info = currentInfo();
    return info && !info->arrivalTime.isTimeSet() &&
           shownTrain_ == trainController_->trainNumber() &&
           idsOf(shownOrder_) == idsOf(itemsOf(*info));
}

void TrainTrackWidget::initTrackLayout(const TrainTrackFullInfo& trainTrackInfo) {
    // The lock comes before the other states. With a required level of 12, a player at 11 sees the
    // lock, and one at 12 sees the order or the trip.
    if (LevelManager::currentLevel() < trackConfig_.requiredPlayerLevel) {
        trackLayout_->setState(TrainTrackLayout::BlockedByExperience);
        experienceLockLabel_->setText(fmt::format("{}", trackConfig_.requiredPlayerLevel));
    } else if (trainTrackInfo.arrivalTime.isTimeSet()) {
        // An arrival time that is set means that a truck was sent; comparing it with the present
        // tells a truck under way from one that is back. Exactly at the arrival time the prizes
        // are shown.
        if (BackendTime::isTimeValid() && BackendTime::Now() < trainTrackInfo.arrivalTime) {
            trackLayout_->setState(TrainTrackLayout::WaitingForTrain);
            refreshWaitingTrainWidget(trainTrackInfo);
        } else if (BackendTime::isTimeValid()) {
            trackLayout_->setState(TrainTrackLayout::PrizesArrived);
            trainController_->createPrizeItemsTrain(trainTrackInfo.prizeItemInfos, false);
        }
    } else {
        trackLayout_->setState(TrainTrackLayout::ActiveTask);
        refreshActiveTaskWidget(trainTrackInfo);
        trainController_->createRequiredItemsTrain(trainTrackInfo.requiredItemInfos,
                                                   tableController_, false);
        rememberShownOrder(trainTrackInfo);
    }
    checkForRVBlocking();
}

void TrainTrackWidget::refreshActiveTaskWidget(const TrainTrackFullInfo& trainTrackInfo) {
    const int prizes = Lists::count(trainTrackInfo.prizeItemInfos);
    // The number of prizes serves directly as the layout's value: 3 prizes give the state with the
    // value 3. Numbers outside 1 to 5, such as 0 or 6, fall back to OnePrize instead of casting to
    // a value with no layout.
    rewardLayout_->setState(prizes >= 1 && prizes <= 5 ? static_cast<TrainRewardLayout>(prizes)
                                                       : TrainRewardLayout::OnePrize);
    // Cleared first, so that an order without a matching task does not keep the previous one; the
    // send button then looks disabled.
    trainTask_ = nullptr;
    for (const Ref<IBoardTask>& task : taskController_->activeLevelTasks().value()) {
        const auto* train = dynamic_cast<const TrainTask*>(task.get());
        // A train task carries the id of its track, which is how the track finds its own among the
        // board's active tasks.
        if (train && train->trainTaskId() == trainTrackId_) {
            trainTask_ = task;
            break;
        }
    }
    waitTimeLabel_->setText(TimeFormatMS::formatTime(trainTrackInfo.trainWaitingTime));
    // Only after the search above, as the button's look depends on the task found.
    refreshSendTrainButton();
    refreshRefreshTrainButton();
}

void TrainTrackWidget::refreshWaitingTrainWidget(const TrainTrackFullInfo& trainTrackInfo) {
    // While the time reloads, the speed-up keeps the figures that it showed.
    if (BackendTime::isTimeValid()) {
        speedUpTimeLabel_->setText("-" +
                                   TimeFormatMS::formatTimeSingleComponent(
                                       trains().getVideoSpeedUpTime(trainTrackInfo.arrivalTime)));
        speedUpCrystalsButton_->setCoinsQuantity(trains().getArrivalSpeedUpPrice(trainTrackId_));
    }
    // The only place that holds a trip to its number of video speed-ups.
    const bool videoOffered =
        !trains().shouldReduceRVs() &&
        trainTrackInfo.videoSpeedUpsUsed < TrainShipmentsManager::TRAIN_ARRIVAL_MAX_VIDEO_SPEED_UPS;
    speedUpLayout_->setState(videoOffered ? SpeedUpLayout::RvOrCrystals
                                          : SpeedUpLayout::OnlyCrystals);
    // Also runs after a speed-up, which moves the countdown to the earlier arrival.
    arrivalTrainTimer_->startTimer(trainTrackInfo.arrivalTime);
}

void TrainTrackWidget::checkForRVBlocking() {
    blockRVLayout_->setState(trains().shouldReduceRVs() ? BlockRVLayout::Blocked
                                                        : BlockRVLayout::Avaliable);
}

// Without a task the manager is not asked and the button looks disabled, so this can be called
// before an order is shown.
void TrainTrackWidget::refreshSendTrainButton() {
    refreshSendTrainButton(trainTask_ && trains().canFinishTrainTask(trainTrackId_, false), false);
}

// Changes only the look. Nothing here stops a press on a grey button; the pop-up checks the order
// again and answers with a toast. The tutorial flag affects the text alone.
void TrainTrackWidget::refreshSendTrainButton(bool canSendTrain, bool isTutorial) {
    sendTrainButton_->setButtonText(Translation::_(isTutorial ? "Free" : "Send"));
    sendTrainButton_->setBackground(canSendTrain ? CandyButton::Background::PrimaryColor
                                                 : CandyButton::Background::DisabledColor);
    if (auto* label = sendTrainButton_->sceneObject().find<Label>("label")) {
        label->setOutlineColor(canSendTrain ? Color::fromRgb(0x009600) : Color::fromRgb(0x505050));
    }
}

void TrainTrackWidget::refreshRefreshTrainButton() {
    // Only the button of the current way of paying is brought up to date; the crystals one needs
    // its price as well. Uses the same condition as checkForRVBlocking, so the two have to change
    // together.
    if (trains().shouldReduceRVs()) {
        refreshCrystalsLabel_->setText(fmt::format("{}", trains().refreshTaskPrice()));
        refreshTaskByCrystalsButton_->setEnabled(
            trains().canRefreshTrainTask(trainTrackId_, RefreshTaskType::Crystals));
    } else {
        refreshTaskItemsButton_->isEnabled.setValue(
            trains().canRefreshTrainTask(trainTrackId_, RefreshTaskType::Video));
    }
}

// Scales the panel to 0 and leaves it there, so each transition that calls this has to end in
// showTaskWidget or leave that to the one that follows.
Task<void> TrainTrackWidget::hideTaskWidget() {
    return UTweenManager::of(*this).replaceActionsAndWait(
        *taskWidgetNode_, UTweenAction::ScaleTo(TASK_WIDGET_SCALE_SECONDS, 0));
}

Task<void> TrainTrackWidget::showTaskWidget() {
    return UTweenManager::of(*this).replaceActionsAndWait(
        *taskWidgetNode_, UTweenAction::ScaleTo(TASK_WIDGET_SCALE_SECONDS, 1));
}

// Transitions of the whole track, which the pop-up starts

Task<void> TrainTrackWidget::refreshTrainTask(TrainTrackFullInfo trainTrackInfo,
                                              CancellationToken token) {
    const Ref<TrainTrackWidget> self(this);
    // The delivery on the strip is for the order that has just been replaced.
    shownOrder_.clear();
    // Both are reset before the first wait, so trailers refuse presses from here on, until
    // showTrainTask remembers the new order.
    shownTrain_ = -1;
    co_await hideTaskWidget();
    if (token.isCancelled()) {
        co_return;
    }
    co_await trainController_->hideTrain(token);
    if (token.isCancelled()) {
        co_return;
    }
    co_await showTrainTask(std::move(trainTrackInfo), token);
}

Task<void> TrainTrackWidget::showTrainTask(TrainTrackFullInfo trainTrackInfo,
                                           CancellationToken token) {
    const Ref<TrainTrackWidget> self(this);
    trackLayout_->setState(TrainTrackLayout::ActiveTask);
    refreshActiveTaskWidget(trainTrackInfo);
    // Held instead of awaited on the spot: the order is remembered while the train is still
    // arriving, so its trailers can be loaded before the animation ends.
    const Task<void> arrival = trainController_->createRequiredItemsTrain(
        trainTrackInfo.requiredItemInfos, tableController_, true);
    rememberShownOrder(trainTrackInfo);
    co_await arrival;
    if (token.isCancelled()) {
        co_return;
    }
    co_await showTaskWidget();
}

Task<void> TrainTrackWidget::showTrainTaskPrizes(TrainTrackFullInfo trainTrackInfo,
                                                 CancellationToken token) {
    const Ref<TrainTrackWidget> self(this);
    co_await hideTaskWidget();
    // Switched while the panel is scaled to 0, so the change of layout is not seen.
    trackLayout_->setState(TrainTrackLayout::PrizesArrived);
    if (token.isCancelled()) {
        co_return;
    }
    co_await trainController_->createPrizeItemsTrain(trainTrackInfo.prizeItemInfos, true);
    if (token.isCancelled()) {
        co_return;
    }
    co_await showTaskWidget();
}

// Expects the information as it is after the sending, with the arrival time set. The truck leaves
// first; only then does the layout turn to the countdown, which showTaskWidget reveals.
Task<void> TrainTrackWidget::completeTrainTask(TrainTrackFullInfo trainTrackInfo,
                                               CancellationToken token) {
    const Ref<TrainTrackWidget> self(this);
    if (token.isCancelled()) {
        co_return;
    }
    co_await hideTaskWidget();
    if (token.isCancelled()) {
        co_return;
    }
    co_await trainController_->sendTrain(token);
    if (token.isCancelled()) {
        co_return;
    }
    trackLayout_->setState(TrainTrackLayout::WaitingForTrain);
    refreshWaitingTrainWidget(trainTrackInfo);
    checkForRVBlocking();
    co_await showTaskWidget();
}

// Ends with the panel hidden and the train gone; the pop-up follows it with showTrainTask, which
// brings both back for the next order.
Task<void> TrainTrackWidget::collectPrizesAnimation(CancellationToken token) {
    const Ref<TrainTrackWidget> self(this);
    // The prizes fly from their places on the train, so this has to finish before hideTrain.
    co_await PrizeViewersExtensions::startAnimations(trainController_->getUnlockedPrizeViewers(), 0,
                                                     false);
    if (token.isCancelled()) {
        co_return;
    }
    co_await hideTaskWidget();
    if (token.isCancelled()) {
        co_return;
    }
    co_await trainController_->hideTrain(token);
}

// The trailers' own presses

Task<void> TrainTrackWidget::onGetRequiredItemClick(int freightCarId, PurchaseType purchaseType) {
    const Ref<TrainTrackWidget> self(this);
    // The pop-up's actions use the same marker, so nothing can be bought while the order is being
    // replaced or the truck is being sent.
    if (isAnimationRunning_ || !showsCurrentOrder()) {
        co_return;
    }
    // One purchase at a time: a second press meanwhile finds the track busy.
    isAnimationRunning_ = true;
    const bool bought =
        co_await trains().buyRequiredItem(trainTrackId_, freightCarId, purchaseType);
    // Cleared before trySendTrain, because the pop-up ignores a send signal from a busy track.
    isAnimationRunning_ = false;
    if (!bought || isGone()) {
        co_return;
    }
    // The purchase may have filled the last trailer, and then the truck leaves at once. Otherwise
    // the button and the trailers are redrawn with the new amounts.
    if (!trySendTrain()) {
        refreshSendTrainButton();
        if (const auto info = currentInfo()) {
            trainController_->refreshFreightCars(*info, *tableController_);
        }
    }
    trains().refreshScheduleWatchRVTruckNotification(trainTrackId_);
}

Task<void> TrainTrackWidget::onUnlockPrizeClick(int freightCarId, RefreshTaskType refreshTaskType) {
    const Ref<TrainTrackWidget> self(this);
    // Unlike buying and loading, this does not ask for the current order: the trailers here carry
    // prizes of a truck that is back, for which showsCurrentOrder gives false.
    if (isAnimationRunning_) {
        co_return;
    }
    isAnimationRunning_ = true;
    const bool unlocked =
        co_await (refreshTaskType == RefreshTaskType::Crystals
                      ? trains().unlockPremiumPrizeByCrystals(trainTrackId_, freightCarId)
                      : trains().unlockPremiumPrizeByVideo(trainTrackId_, freightCarId));
    isAnimationRunning_ = false;
    if (unlocked && !isGone()) {
        trainController_->unlockPrizeItem(freightCarId);
    }
}

// Does not look at the busy marker, since collectAllItems calls it while the pop-up has the track
// marked. That also lets several trailers load side by side.
Task<void> TrainTrackWidget::onCollectItemClick(int freightCarId, CancellationToken token) {
    const Ref<TrainTrackWidget> self(this);
    // A trailer of a delivery that is leaving, for an order that has been replaced, loads nothing.
    if (!showsCurrentOrder()) {
        co_return;
    }
    // The manager takes the item before the animation starts, so a cancelled animation does not
    // undo the loading. The trailers are redrawn right after, from the new state.
    trains().collectItem(freightCarId, trainTrackId_, true);
    if (const auto info = currentInfo()) {
        trainController_->refreshFreightCars(*info, *tableController_);
    }
    trains().refreshScheduleWatchRVTruckNotification(trainTrackId_);
    try {
        co_await trainController_->collectItem(freightCarId, token);
        if (!isGone()) {
            // After each trailer, so that the one completing the order sends the truck without a
            // further press.
            trySendTrain();
        }
    } catch (const std::exception& exception) {
        Log::exception(exception, "[Caught] TrainTrackWidget collect animation exception ");
    }
}

// Loads what is left of the order and returns when the last animation is over. The loop runs over
// a copy of the information, so the loads that it starts do not change what it reads.
Task<void> TrainTrackWidget::collectAllItems() {
    const Ref<TrainTrackWidget> self(this);
    const std::optional<TrainTrackFullInfo> info = currentInfo();
    if (!info || info->requiredItemInfos.empty()) {
        co_return;
    }
    std::vector<Task<void>> loads;
    for (int i = 0; i < Lists::count(info->requiredItemInfos); ++i) {
        // Trailers with an amount below 1 are skipped: amounts of 2, 0 and 1 load the first and
        // the third.
        if (info->requiredItemInfos[i].item.amount >= 1) {
            loads.push_back(onCollectItemClick(i, getCancellationToken(parentContext_)));
        }
    }
    // Awaited only after all have been started, so the animations overlap and the wait is as long
    // as the slowest, not the sum.
    for (Task<void>& load : loads) {
        co_await load;
    }
}

// Sends nothing itself: it emits the signal that a press on the button would, and the pop-up does
// the rest. True means that the order was complete, not that the truck has left, as a busy track
// drops the signal.
bool TrainTrackWidget::trySendTrain() {
    if (!trains().canFinishTrainTask(trainTrackId_, true)) {
        return false;
    }
    signalOnSendTrainClick.Invoke(trainTrackId_);
    return true;
}

void TrainTrackWidget::showRewards() {
    // A second press on the button closes the list instead of opening another.
    if (isPrizeInfoShown_) {
        tryToCloseInfoPopup();
        return;
    }
    (*infoWidgetPlace_).destroyChildren();
    infoWidgetPlace_->setDepth(ISceneLayer::NextDepth() + 5);
    const auto widget =
        instantiate<PrizeViewersInfoWidget>(infoWidgetTemplate_, (*infoWidgetPlace_));
    infoWidget_ = widget.get();
    TransactionItems items;
    if (const auto info = currentInfo()) {
        for (const TrainPrizeItemInfo& prize : info->prizeItemInfos) {
            // Prizes without an item are left out of the list.
            if (prize.item) {
                items.push_back(prize.item);
            }
        }
    }
    widget->init(items, PrizeViewersInfoWidget::Alignment::Center);
    // The flag falls only when the list is destroyed, so a press while it is still closing asks it
    // to hide again and opens no second one.
    widget->signalOnDestroy.AddListener(this, [this] { isPrizeInfoShown_ = false; });
    isPrizeInfoShown_ = true;
    // Comes after the list is in place; the pop-up answers by closing the lists of the other
    // tracks and leaves this one open.
    signalOnShowInfoPopup.Invoke(Ref<TrainTrackWidget>(this));
}

void TrainTrackWidget::tryToCloseInfoPopup() {
    // Nothing here resets the stored list when it is destroyed, so both tests are needed before it
    // is touched. Calling this with no list open does nothing.
    if (infoWidget_ && !infoWidget_->isGone()) {
        infoWidget_->hide();
    }
}

Task<void> TrainTrackWidget::centerOnButtonForTutorial(Ref<GGButton> targetButton) {
    return trainController_->centerOnButtonForTutorial(std::move(targetButton));
}

GGButton* TrainTrackWidget::getCollectItemButtonForTutorial() const {
    return trainController_->getCollectItemButtonForTutorial();
}

Label& TrainTrackWidget::timerLabel() const {
    return arrivalTrainTimer_->sceneObject().get<Label>("timerLabel");
}
