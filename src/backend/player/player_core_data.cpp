#include "backend/player/player_core_data.h"

#include "core/json/json.h"
#include "economy/boosters/player_progressive_prices.h"
#include "economy/payments/payment_records.h"
#include "social/analytics/accumulated_user_info.h"

PlayerCoreData::PlayerCoreData() = default;
PlayerCoreData::~PlayerCoreData() = default;

void PlayerCoreData::fromJSON(const JSONObject& json) {
    json.read("coins", coins).read("tickets", tickets).read("crystals", crystals);
    json.read("balances", balances).read("playerProgressivePrice", playerProgressivePrice);
    json.read("transactions", transactions).read("confirmedTransactions", confirmedTransactions);

    json.read("userInfo", userInfo);
    json.read("invitedBy", invitedBy);
    json.read("unlockedAvatars", unlockedAvatars);
    json.read("subscriptions", subscriptions);
}
