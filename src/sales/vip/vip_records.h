#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

#include <optional>

/// What VIP has given the player, kept in the record exactly while VIP runs.
struct VipInfo {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
    bool operator==(const VipInfo&) const = default;

    /// Server milliseconds; the game writes 0.
    BackendTime startTime;
    /// Milliseconds; the game writes 0.
    std::int64_t duration = 0;
    /// The slots that VIP added to every board.
    int inventorySlotsAdded = 0;
};

/// The record's place for the VIP state: empty for a player without VIP.
struct PlayerVipInfo {
    void fromJSON(const JSONObject& json) { info.emplace().fromJSON(json); }

    std::optional<VipInfo> info;
};

/// Stores the VIP state, or removes it.
class SaveVipPendingAction final : public PendingAction {
public:
    explicit SaveVipPendingAction(std::optional<VipInfo> vipInfo) : vipInfo_(vipInfo) {}

    std::string_view actionId() const override { return "economics.vip.save-info"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(Player& player) override;

private:
    std::optional<VipInfo> vipInfo_;
};
