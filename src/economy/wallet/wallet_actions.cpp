/*
 * Describes each action by an action id, the key of its amount and a function that changes the
 * player. WalletAction stores these and applies the function in updatePlayer, so the constructors
 * below are all that sets one action apart from another. Grants also carry a source, which is
 * added to their parameters.
 */
#include "economy/wallet/wallet_actions.h"

#include "backend/player/player.h"

#include <algorithm>

void CoinsPendingActionUtils::addCoins(Player& player, int amount) {
    player.coreData.coins += amount;
}

void CoinsPendingActionUtils::subtractCoins(Player& player, int amount) {
    // With 30 coins, a spend of 50 leaves 0, not -20.
    player.coreData.coins = std::max(player.coreData.coins - amount, 0);
}

void GrantSource::addTo(JSONObject& params) const {
    params.set("source", kind);
    // A source without an id sends its kind alone, with no empty "sourceId".
    if (!id.empty()) {
        params.set("sourceId", id);
    }
}

JSONObject GrantAction::getActionParams() const {
    JSONObject params = WalletAction::getActionParams();
    source_.addTo(params);
    return params;
}

// The base keeps the action id and the key as views, so they must be literals or outlive the
// action.
AddCoinsAction::AddCoinsAction(int coins, GrantSource source)
    : GrantAction("economics.coins.add-coins", "coins", CoinsPendingActionUtils::addCoins, coins,
                  std::move(source)) {}

UseCoinsAction::UseCoinsAction(int coins)
    : WalletAction("economics.coins.use-coins", "coins", CoinsPendingActionUtils::subtractCoins,
                   coins) {}

// Derives from WalletAction directly, so no source is sent.
CheatAddCoins::CheatAddCoins(int coins)
    : WalletAction("economics.coins.cheats-add-coins", "coins", CoinsPendingActionUtils::addCoins,
                   coins) {}

void CrystalsPendingActionsUtils::addCrystals(Player& player, int amount) {
    player.coreData.crystals += amount;
}

void CrystalsPendingActionsUtils::subtractCrystals(Player& player, int amount) {
    player.coreData.crystals = std::max(player.coreData.crystals - amount, 0);
}

AddCrystalsAction::AddCrystalsAction(int crystals, GrantSource source)
    : GrantAction("economics.crystals.add-crystals", "crystals",
                  CrystalsPendingActionsUtils::addCrystals, crystals, std::move(source)) {}

UseCrystalsAction::UseCrystalsAction(int crystals)
    : WalletAction("economics.crystals.use-crystals", "crystals",
                   CrystalsPendingActionsUtils::subtractCrystals, crystals) {}

CheatAddCrystals::CheatAddCrystals(int crystals)
    : WalletAction("economics.crystals.cheats-add-crystals", "crystals",
                   CrystalsPendingActionsUtils::addCrystals, crystals) {}
