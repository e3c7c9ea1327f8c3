#pragma once

#include "backend/friends/social_requests_data.h"
#include "backend/pending/pending_action.h"

#include <optional>

/// The built-in friend's exchanges with the player, kept in the player record: its energy gift
/// that waits in the messages, and its three twelve-hour clocks.
struct SuperFriendRequests {
    static constexpr std::int64_t REQUESTS_INTERVAL_MS = 12 * 60 * 60 * 1000;

    /// Unset, or long enough ago; a time after now also allows, as after the clock was set back.
    static bool canSendRequest(BackendTime lastTime);

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::optional<RequestData> superFriendEnergyMassage;
    BackendTime lastSuperFriendSendEnergyTime;
    BackendTime lastAskEnergyTime;
    BackendTime lastSendEnergyTime;
};

/// Replaces the built-in friend's record; only the newest save waits in the queue.
class SaveSuperFriendRequestsPendingAction final : public MergePendingAction {
public:
    explicit SaveSuperFriendRequestsPendingAction(SuperFriendRequests requests)
        : requests_(std::move(requests)) {}

    std::string_view actionId() const override { return "merge.super.friend.requests.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(MergePlayer& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    SuperFriendRequests requests_;
};
