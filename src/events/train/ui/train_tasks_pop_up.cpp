/*
 * Runs the actions of the delivery tracks: it builds one entry a track, listens to the track
 * widgets' signals and answers each with a call of the manager followed by the widget's animation.
 * The manager's state changes first and is then read again, so the animation shows the result. A
 * busy marker on the track is set before the first wait and cleared at the end, which keeps the
 * actions of one track from overlapping while other tracks stay usable. When the pop-up goes away
 * during an animation, the cancelled token ends the action early.
 */
#include "events/train/ui/train_tasks_pop_up.h"

#include "board_scene/merge_level_scene.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "events/train/ui/train_lesson.h"
#include "platform/base/lists.h"
#include "tutorials/tutorial_manager.h"
#include "world/task_manager.h"

#include <fmt/core.h>

REGISTER_COMPONENT(TrainTasksPopUp);

namespace {

TrainShipmentsManager& trains() {
    return TrainShipmentsManager::Instance();
}

} // namespace

// Without an active scene nothing opens: onDropped runs at once, when given, and onOpened is not
// called.
void TrainTasksPopUp::createPopUp(Callback<void(TrainTasksPopUp&)> onOpened,
                                  CallbackVoid onDropped) {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        return onDropped ? onDropped() : void();
    }
    PopUp::openPopUp<TrainTasksPopUp>(*scene, "TrainTasksPopUp", std::move(onOpened),
                                      std::move(onDropped));
}

Ref<ITaskController> TrainTasksPopUp::taskController() {
    return TaskManager::Instance().mainTasks();
}

// The track id is the index in the list. With 3 widgets the ids 0 to 2 give a widget, while -1 and
// 3 give null, so callers have to test the result.
TrainTrackWidget* TrainTasksPopUp::trackWidget(int trackId) const {
    return trackId >= 0 && trackId < Lists::count(trackWidgets_) ? trackWidgets_[trackId].get()
                                                                 : nullptr;
}

std::optional<TrainTrackFullInfo> TrainTasksPopUp::info(int trackId) const {
    return trains().getTrainTrackInfoById(trackId);
}

void TrainTasksPopUp::onFirstFrame() {
    setTitle(Translation::_("Fashion Delivery"));
    const int minimum = trains().getMinRequiredPlayerLevel();
    if (LevelManager::currentLevel() < minimum) {
        shipmentsLayout_->setState(ShipmentsLayout::LevelRequired);
        reachLevelLabel_->setText(fmt::format(
            "{0} {1}", Translation::_("To open Deliveries, reach experience level"), minimum));
    } else {
        shipmentsLayout_->setState(ShipmentsLayout::Active);
    }
    // The order in which the widgets are found decides their track ids, so it has to match the ids
    // of the manager's configurations.
    for (TrainTrackWidget* widget : sceneObject().findAll<TrainTrackWidget>(true)) {
        trackWidgets_.emplace_back(widget);
    }
    for (int trackId = 0; trackId < Lists::count(trackWidgets_); ++trackId) {
        const TrainTrackConfig* config = trains().getTrainTrackConfigById(trackId);
        // A widget without a configuration stays in the list, which keeps the later indices right,
        // but it is neither initialised nor connected.
        if (!config) {
            continue;
        }
        const std::optional<TrainTrackFullInfo> trackInfo = info(trackId);
        TrainTrackWidget& widget = *trackWidgets_[trackId];
        widget.init(trackId, *config, trackInfo.value_or(TrainTrackFullInfo{}), taskController(),
                    this);
        connect(widget);
    }
}

void TrainTasksPopUp::connect(TrainTrackWidget& widget) {
    widget.signalOnExperienceLockClick.AddListener(
        this, [this] { signalOnExperienceLockClick.Invoke(); });
    widget.signalOnRefreshTaskClick.AddListener(
        this, [this](int track) { refreshTask(track, RefreshTaskType::Video); });
    widget.signalOnRefreshTaskByCrystals.AddListener(
        this, [this](int track) { refreshTask(track, RefreshTaskType::Crystals); });
    widget.signalOnSpeedUpVideoClick.AddListener(
        this, [this](int track) { onSpeedUpClick(track, PurchaseType::RewardedVideo); });
    widget.signalOnSpeedUpCrystalsClick.AddListener(
        this, [this](int track) { onSpeedUpClick(track, PurchaseType::Crystals); });
    widget.signalOnCollectRewardsClick.AddListener(
        this, [this](int track) { onCollectRewardsClick(track); });
    widget.signalOnSendTrainClick.AddListener(this, [this](int track) { onSendTrainClick(track); });
    widget.signalOnWaitingTrainTimeUp.AddListener(
        this, [this](int track) { onWaitingTrainTimeUp(track); });
    widget.signalOnShowInfoPopup.AddListener(
        this, [this](const Ref<TrainTrackWidget>& shown) { onShowInfoPopup(*shown); });
}

// Null means either no such track or one that is busy; callers drop the press in both cases.
// Whoever gets a widget back has to clear the marker when the action is over.
Ref<TrainTrackWidget> TrainTasksPopUp::markBusy(int trackId) const {
    TrainTrackWidget* widget = trackWidget(trackId);
    if (!widget || widget->isAnimationRunning()) {
        return nullptr;
    }
    widget->setAnimationRunning(true);
    return widget;
}

Task<void> TrainTasksPopUp::refreshTask(int trackId, RefreshTaskType refreshTaskType) {
    // The reference keeps the pop-up alive while the coroutine waits, so that its members can
    // still be read after each wait.
    const Ref<TrainTasksPopUp> self(this);
    const Ref<TrainTrackWidget> track = markBusy(trackId);
    if (!track) {
        co_return;
    }
    const bool refreshed = co_await (refreshTaskType == RefreshTaskType::Video
                                         ? trains().tryRefreshTrainTaskByVideo(trackId)
                                         : trains().tryRefreshTrainTaskByCrystals(trackId));
    // A refused refresh skips the animation and just frees the track. After a cancelled one the
    // marker stays set, as the pop-up is on its way out.
    if (refreshed && !isGone() && (co_await refreshTrainTrack(trackId)).isCancelled()) {
        co_return;
    }
    track->setAnimationRunning(false);
}

Task<CancellationToken> TrainTasksPopUp::refreshTrainTrack(int trackId) {
    const Ref<TrainTasksPopUp> self(this);
    // Taken before the animation and handed back, so that the caller tests the very token under
    // which the animation ran.
    const CancellationToken token = getCancellationToken(this);
    TrainTrackWidget* widget = trackWidget(trackId);
    const auto trackInfo = info(trackId);
    if (widget && trackInfo) {
        co_await Ref<TrainTrackWidget>(widget)->refreshTrainTask(*trackInfo, token);
    }
    co_return token;
}

Task<void> TrainTasksPopUp::onSendTrainClick(int trackId) {
    const Ref<TrainTasksPopUp> self(this);
    TrainTrackWidget* widget = trackWidget(trackId);
    // The marker is tested here but set only further down, because the refusal with a toast must
    // leave the track free.
    if (!widget || !widget->trainTask() || widget->isAnimationRunning()) {
        co_return;
    }
    const Ref<TrainTrackWidget> track(widget);
    // With false the check also accepts an order whose items are yet to be loaded; with true,
    // below, it asks whether they are loaded already. The first failing refuses the press, the
    // second failing only means loading the rest first.
    if (!trains().canFinishTrainTask(trackId, false) && !isTutorial_) {
        if (GameScene* scene = GameScene::activeScene()) {
            scene->showToast(track->trainTask()->toastIfCanNotFinishTask());
        }
        co_return;
    }
    // Set before the loading: each trailer that finishes calls trySendTrain, whose signal comes
    // back to this method. The busy test above drops those calls, so the truck is sent once, by
    // this run.
    track->setAnimationRunning(true);
    if (!trains().canFinishTrainTask(trackId, true) && !isTutorial_) {
        co_await track->collectAllItems();
    }
    TaskManager::Instance().finishTask(taskController(), track->trainTask(), false);
    trains().sendTrain(trackId);
    const CancellationToken token = getCancellationToken(this);
    // Read after sendTrain, since completeTrainTask starts the countdown from the arrival time in
    // this information.
    if (const auto trackInfo = info(trackId)) {
        co_await track->completeTrainTask(*trackInfo, token);
    }
    if (!token.isCancelled()) {
        track->setAnimationRunning(false);
    }
}

Task<void> TrainTasksPopUp::onSpeedUpClick(int trackId, PurchaseType speedUpType) {
    const Ref<TrainTasksPopUp> self(this);
    // Busy while it is being paid for, so that a second press is not charged again.
    const Ref<TrainTrackWidget> track = markBusy(trackId);
    if (!track) {
        co_return;
    }
    bool spedUp = false;
    if (speedUpType == PurchaseType::RewardedVideo) {
        spedUp = co_await trains().speedUpArrivalByVideo(trackId);
    } else if (speedUpType == PurchaseType::Crystals) {
        spedUp = co_await trains().speedUpArrivalByCrystals(trackId);
    }
    // Freed whether or not the payment went through. The track is held by reference, so this works
    // even when the pop-up has closed meanwhile; only the redraw below needs it open.
    track->setAnimationRunning(false);
    if (spedUp && !isGone()) {
        if (const auto trackInfo = info(trackId)) {
            // The arrival time has moved, so the countdown and the price are set again from the
            // new information.
            track->refreshWaitingTrainWidget(*trackInfo);
        }
    }
}

Task<void> TrainTasksPopUp::onWaitingTrainTimeUp(int trackId) {
    const Ref<TrainTasksPopUp> self(this);
    const auto trackInfo = info(trackId);
    // The information is tested before the marker is set, so a track without any is not left busy.
    const Ref<TrainTrackWidget> track = trackInfo ? markBusy(trackId) : nullptr;
    if (!track) {
        co_return;
    }
    const CancellationToken token = getCancellationToken(this);
    co_await track->showTrainTaskPrizes(*trackInfo, token);
    if (!token.isCancelled()) {
        track->setAnimationRunning(false);
    }
}

Task<void> TrainTasksPopUp::onCollectRewardsClick(int trackId) {
    const Ref<TrainTasksPopUp> self(this);
    const Ref<TrainTrackWidget> track = markBusy(trackId);
    if (!track) {
        co_return;
    }
    // Granted before the animations, so that closing the pop-up halfway loses nothing.
    trains().collectItemPrizes(trackId);
    const CancellationToken token = getCancellationToken(this);
    co_await track->collectPrizesAnimation(token);
    if (token.isCancelled()) {
        co_return;
    }
    // Read again after the unloading, because the track now shows the next order and not the trip
    // that has ended.
    if (const auto trackInfo = info(trackId)) {
        co_await track->showTrainTask(*trackInfo, token);
    }
    if (token.isCancelled()) {
        co_return;
    }
    track->setAnimationRunning(false);
}

void TrainTasksPopUp::tryToCloseInfoPopup() {
    for (const Ref<TrainTrackWidget>& widget : trackWidgets_) {
        widget->tryToCloseInfoPopup();
    }
}

// Opening one track's prize list closes those of the others, so the lists do not pile up.
void TrainTasksPopUp::onShowInfoPopup(const TrainTrackWidget& shown) {
    for (const Ref<TrainTrackWidget>& widget : trackWidgets_) {
        if (widget.get() != &shown) {
            widget->tryToCloseInfoPopup();
        }
    }
}

void TrainTasksPopUp::onPopUpFullyVisible() {
    startTutorialIfCan();
}

// The lesson goes on here only at progress 1, with the board as the active scene and a trailer on
// the first track that offers a button to load it. If one of these is missing, the pop-up opens as
// usual.
void TrainTasksPopUp::startTutorialIfCan() {
    const Ref<TutorialProgress>& tutorial = TutorialManager::Instance().TutorialTrainShipments;
    const bool due = !tutorial->isFinished() && tutorial->isActive() && tutorial->progressId() == 1;
    auto* board = dynamic_cast<MergeLevelScene*>(GameScene::activeScene());
    TrainTrackWidget* first = trackWidget(0);
    if (!due || !board || !first || !first->getCollectItemButtonForTutorial()) {
        return;
    }
    // Only once the lesson runs may a truck leave without its items.
    isTutorial_ = true;
    makeRef<MergeTutorial_Train>(*board, *this, *first, weakly(this, [this] {
        isTutorial_ = false;
    }))->start();
}
