#pragma once

#include "backend/pending/pending_action.h"

class AccumulatedUserInfo;

/// Saves the player's counters as they are now, in place of any save that is still queued.
class UserInfoSaveAction : public PendingAction {
public:
    explicit UserInfoSaveAction(const AccumulatedUserInfo& userInfo);

    std::string_view actionId() const override { return "analytics.user-info.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"userInfo", userInfo_}}; }
    void updatePlayer(Player& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    JSONObject userInfo_;
};
