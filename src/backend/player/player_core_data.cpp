/*
 * Reads currencies and account data from the "coreData" object that `Player::fromJSON` passes in,
 * each member from the key of its own name.
 */
#include "backend/player/player_core_data.h"

#include "core/json/json.h"

// Defined here because the header only names the types inside the sections.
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
    json.read("vipInfo", vipInfo);
}
