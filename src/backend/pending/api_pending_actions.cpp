/*
 * Takes in changes of the player, queues them in `holder_` and decides when they go to the
 * backend. `prepareForUse` or `clear` must have made the holder before an action is added.
 * `sendToServerLater` plans a delivery, and a pause or resume starts one sooner. A request gets
 * its parcels from `takePendingActions` and ends with `confirmDelivery` or `returnPendingActions`;
 * until then `isRequestInProcess_` keeps a second one from taking any.
 */
#include "backend/pending/api_pending_actions.h"

#include "backend/pending/player_holder.h"
#include "backend/player/api.h"
#include "backend/transport/api_v2.h"
#include "core/loading/loading_task_v2.h"
#include "core/timer/each_second.h"
#include "framework/remote_config/remote_config.h"
#include "framework/time/backend_time_manager.h"
#include "platform/base/arithmetic.h"
#include "platform/base/log.h"
#include "platform/device/preferences.h"

namespace {

/// Server time by the last known offset: an action is queued even while that is not trusted, as
/// just after a reset.
BackendTime stampTime() {
    // The offset is what the device clock is ahead by: a clock at 10,000 ms with a lead of 2,000
    // gives the stamp 8,000.
    const std::int64_t deviceLead =
        BackendTimeManager::Instance().backendTimeToDeviceTime().value();
    return BackendTime::createFromBackendTime(Clock::nowMs() - deviceLead);
}

} // namespace

float ApiPendingActions::sendToServerDelay() {
    return RemoteConfig::getFloat("pendingActions", "sendToServerDelaySeconds", 15);
}

Task<void> ApiPendingActions::init() {
    // A pause may come before the queue is loaded: `flush` then sends nothing.
    EachSecond::Instance().signalOnPause.AddListener(this, [this] { flush(); });
    EachSecond::Instance().signalOnResume.AddListener(this, [this] { flush(); });
    return prepareForUse();
}

Task<void> ApiPendingActions::prepareForUse() {
    if (isLoaded()) {
        co_return;
    }
    const auto stored = co_await PendingActions_PlayerHolder::getFromStorage();
    // Another call, or `clear`, may have made a holder during the wait. Replacing it would lose
    // the actions that it has taken in since.
    if (isLoaded()) {
        co_return;
    }
    if (stored) {
        stored->findUnconfirmedActions();
        holder_ = stored;
    } else {
        clear();
        holder_->save();
    }
}

void ApiPendingActions::addAction(const Ref<PendingAction>& action, PendingActionMode mode) {
    // The stamp must come before the holder sees the action, because the parcel copies the time
    // when it is made.
    action->actionTime = stampTime();
    holder_->addAction(action);
    if (mode == PendingActionMode::SaveImmediately) {
        sendToServerLater();
    }
}

void ApiPendingActions::storeAction(const Ref<PendingAction>& action) {
    action->actionTime = stampTime();
    holder_->storeAction(action);
}

void ApiPendingActions::addActions(const std::vector<Ref<PendingAction>>& actions) {
    for (const Ref<PendingAction>& action : actions) {
        action->actionTime = stampTime();
        addActionLater(action);
    }
    // Actions held back earlier are in the same buffer, so they go in too, ahead of these.
    sendFromBuffer();
}

void ApiPendingActions::addActionLater(Ref<PendingAction> action) {
    holder_->addActionLater(std::move(action));
}

void ApiPendingActions::sendFromBuffer() {
    holder_->sendFromBuffer();
    sendToServerLater();
}

void ApiPendingActions::sendToServerLater() {
    // The delay runs from the first action, and later ones ride along: with 15 seconds, actions at
    // 0 and 10 both leave at 15.
    if (!std::exchange(isSendPlanned_, true)) {
        EachSecond::waitSeconds(sendToServerDelay(), weakly(this, [this] { onPlannedSendDue(); }));
    }
}

void ApiPendingActions::onPlannedSendDue() {
    // Cleared first, or the new plan below would take this one for still running and start no
    // timer.
    isSendPlanned_ = false;
    // False means that no delivery could start, as when the server time is not valid or a request
    // is under way. The wait then begins again, for as long as something is queued.
    if (!performSendToServerImmediate() && isLoaded() && holder_->hasPendingActions()) {
        sendToServerLater();
    }
}

void ApiPendingActions::flush() {
    performSendToServerImmediate();
}

bool ApiPendingActions::performSendToServerImmediate() {
    if (!BackendTimeManager::Instance().isTimeValid() || !isLoaded()) {
        return false;
    }
    if (isRequestInProcess_) {
        Log::warning("The pending actions is being delivered now");
        return false;
    }
    // The outcome is not awaited: true tells the caller that the delivery was started, not that it
    // arrived.
    deliverPendingActions(Api::BACKGROUND_ACTION_TIMEOUT);
    isSendPlanned_ = false;
    return true;
}

Task<bool> ApiPendingActions::deliverPendingActions(float timeoutSeconds) {
    if (!holder_->hasPendingActions()) {
        return completedTask(true);
    }
    Log::info("[PA] sending...{}", holder_->getPendingCount());
    return updatePlayerFromBackendAsync(timeoutSeconds);
}

Task<bool> ApiPendingActions::updatePlayerFromBackendAsync(float timeoutSeconds,
                                                           Callback<void(bool)> callback) {
    const bool isUpdated =
        co_await ApiV2::Instance().updatePlayerFromBackend(Math::roundToInt(timeoutSeconds));
    callback(isUpdated);
    co_return isUpdated;
}

PendingActionParcels ApiPendingActions::takePendingActions() {
    // The holder drops what is in flight when it hands out more, so a second request here would
    // lose the parcels of the first.
    if (isRequestInProcess_) {
        return {};
    }
    if (!isLoaded()) {
        // Making a holder here would overwrite the stored queue before it has been read.
        Log::error("PendingAction::takePendingActions last_player is missing");
        return {};
    }
    // The server must never be ahead of the stored queue. After a kill, that would replay a save
    // which a newer, delivered one had replaced, and so undo a part of what the server knows.
    holder_->flush();
    if (Preferences::isFailing()) {
        return {};
    }
    PendingActionParcels taken = holder_->takePendingActions();
    // With nothing taken the flag stays false, and the caller owes no confirmation.
    isRequestInProcess_ = !taken.empty();
    isQueueSplit_ = holder_->hasPendingActions();
    return taken;
}

void ApiPendingActions::confirmDelivery() {
    if (!isLoaded()) {
        Log::error("PendingAction::confirmDelivery last_player is missing");
        return;
    }
    holder_->confirmDelivery();
    isRequestInProcess_ = false;
    // The exchange stands first so that the flag is cleared in either case. If a send is planned
    // already, that one carries the rest.
    if (std::exchange(isQueueSplit_, false) && !isSendPlanned_) {
        // The queue was more than one delivery carries: the rest follows at once.
        isSendPlanned_ = true;
        EachSecond::waitSeconds(0, weakly(this, [this] { onPlannedSendDue(); }));
    }
}

// Plans no delivery of its own: the parcels wait at the front of the queue for the next one.
void ApiPendingActions::returnPendingActions(std::string_view url) {
    holder_->returnPendingActions(url);
    isRequestInProcess_ = false;
}

void ApiPendingActions::applyPendingActions(Player& player) const {
    if (isLoaded()) {
        holder_->applyPendingActions(player);
    }
}

int ApiPendingActions::undeliveredCount() const {
    return isLoaded() ? holder_->getUndeliveredCount() : 0;
}

void ApiPendingActions::removeAllPendingActions() {
    // A request under way still ends as usual: its confirmation or return finds nothing in flight
    // in the holder, and leaves newer actions alone.
    holder_->removeAll();
}

void ApiPendingActions::clear() {
    // `isLoaded` is true from here on, so a `prepareForUse` that is still waiting keeps this
    // holder.
    holder_ = makeRef<PendingActions_PlayerHolder>();
}

void ApiPendingActions::forceSaveToStorage() {
    if (isLoaded()) {
        holder_->flush();
    }
}

Ref<ILoadingTaskV2> ApiPendingActions::createForceSaveLoadingTask() {
    return LoadingTaskV2::create("ApiPendingAction.forceSaveToStorage",
                                 [] { Instance().forceSaveToStorage(); });
}
