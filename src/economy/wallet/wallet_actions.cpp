#include "economy/wallet/wallet_actions.h"

#include "backend/player/player.h"

#include <algorithm>

void CoinsPendingActionUtils::addCoins(Player& player, int amount) {
    player.coreData.coins += amount;
}

void CoinsPendingActionUtils::subtractCoins(Player& player, int amount) {
    player.coreData.coins = std::max(player.coreData.coins - amount, 0);
}

AddCoinsAction::AddCoinsAction(int coins, std::optional<std::string> boardTask)
    : WalletAction("economics.coins.add-coins", "coins", CoinsPendingActionUtils::addCoins, coins),
      boardTask_(std::move(boardTask)) {}

JSONObject AddCoinsAction::getActionParams() const {
    JSONObject params = WalletAction::getActionParams();
    if (boardTask_) {
        params.set("boardTask", *boardTask_);
    }
    return params;
}

UseCoinsAction::UseCoinsAction(int coins)
    : WalletAction("economics.coins.use-coins", "coins", CoinsPendingActionUtils::subtractCoins,
                   coins) {}

CheatAddCoins::CheatAddCoins(int coins)
    : WalletAction("economics.coins.cheats-add-coins", "coins", CoinsPendingActionUtils::addCoins,
                   coins) {}

void CrystalsPendingActionsUtils::addCrystals(Player& player, int amount) {
    player.coreData.crystals += amount;
}

void CrystalsPendingActionsUtils::subtractCrystals(Player& player, int amount) {
    player.coreData.crystals = std::max(player.coreData.crystals - amount, 0);
}

AddCrystalsAction::AddCrystalsAction(int crystals)
    : WalletAction("economics.crystals.add-crystals", "crystals",
                   CrystalsPendingActionsUtils::addCrystals, crystals) {}

UseCrystalsAction::UseCrystalsAction(int crystals)
    : WalletAction("economics.crystals.use-crystals", "crystals",
                   CrystalsPendingActionsUtils::subtractCrystals, crystals) {}

CheatAddCrystals::CheatAddCrystals(int crystals)
    : WalletAction("economics.crystals.cheats-add-crystals", "crystals",
                   CrystalsPendingActionsUtils::addCrystals, crystals) {}
