#pragma once

#include "backend/pending/pending_action.h"
#include "framework/patterns/manager.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"

class ILoadingTaskV2;
class PendingActions_PlayerHolder;
struct PendingActionParcel;

/// The one road by which a change of the player reaches the backend. An action is applied to the
/// local record at once, stored encrypted, and sent some seconds later with all the others; what
/// fails to arrive stays queued, also across a restart.
class ApiPendingActions : public Singleton<ApiPendingActions> {
public:
    /// Seconds from the first unsent action to its delivery.
    static float sendToServerDelay();

    /// Loads the queue, and delivers it whenever the game pauses or resumes.
    Task<void> init();
    Task<void> prepareForUse();
    bool isLoaded() const { return holder_ != nullptr; }

    /// The player's listeners hear of the change before this returns.
    void addAction(const Ref<PendingAction>& action,
                   PendingActionMode mode = PendingActionMode::SaveImmediately);
    /// As `addAction` with `SaveLater`, but the player's listeners hear of it only with the next
    /// change: for what a pause stores, when the server's time that they would read is frozen.
    void storeAction(const Ref<PendingAction>& action);
    /// As `addAction` for each, with one notification and one save.
    void addActions(const std::vector<Ref<PendingAction>>& actions);
    /// Holds the action back, unstamped, until the next `addAction` or `sendFromBuffer`.
    void addActionLater(Ref<PendingAction> action);
    void sendFromBuffer();

    /// Plans a delivery unless one is planned.
    void sendToServerLater();
    /// Starts a delivery in the background, if the server time is valid and none is under way.
    void flush();
    /// Delivers now and tells whether the backend answered; true at once when nothing is queued.
    Task<bool> deliverPendingActions(float timeoutSeconds);
    /// As above, but fetches the player even when nothing is queued.
    Task<bool> updatePlayerFromBackendAsync(float timeoutSeconds,
                                            Callback<void(bool)> callback = {});

    /// Hands the queue to a request. Unless that gets nothing, it must confirm or return it.
    std::vector<PendingActionParcel> takePendingActions();
    void confirmDelivery();
    void returnPendingActions(std::string_view url);
    bool isRequestInProcess() const { return isRequestInProcess_; }
    /// Makes the changes that are still queued on a record that has just arrived.
    void applyPendingActions(Player& player) const;
    /// Held back, queued or in flight.
    int undeliveredCount() const;

    /// Forgets every action, also those in flight.
    void removeAllPendingActions();
    /// Starts an empty queue in memory and leaves the stored one alone.
    void clear();
    void forceSaveToStorage();
    Ref<ILoadingTaskV2> createForceSaveLoadingTask();

private:
    bool performSendToServerImmediate();
    void onPlannedSendDue();

    Ref<PendingActions_PlayerHolder> holder_;
    bool isRequestInProcess_ = false;
    bool isSendPlanned_ = false;
    /// The parcels in flight are not the whole queue: the rest goes as soon as they are delivered.
    bool isQueueSplit_ = false;
};
