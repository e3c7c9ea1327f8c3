#pragma once

#include "backend/player/section.h"
#include "platform/base/guid.h"
#include "services/store/player_active_subscription.h"

#include <vector>

class AccumulatedUserInfo;
class PlayerBalances;
struct PaymentBriefInfo;
struct PlayerVipInfo;
struct PlayerProgressivePrices;

/// The player's currencies and account data.
struct PlayerCoreData {
    PlayerCoreData();
    ~PlayerCoreData();

    void fromJSON(const JSONObject& json);

    int coins = 0;
    int tickets = 0;
    int crystals = 0;
    Section<PlayerBalances> balances;
    Section<PlayerProgressivePrices> playerProgressivePrice;
    /// The real-money payments, from the first to the last.
    Section<std::vector<PaymentBriefInfo>> transactions;
    std::vector<Guid> confirmedTransactions;

    Section<AccumulatedUserInfo> userInfo;
    std::string invitedBy;
    std::vector<std::string> unlockedAvatars;
    std::vector<PlayerActiveSubscription> subscriptions;
    /// Absent for a player without VIP.
    Section<PlayerVipInfo> vipInfo;
};
