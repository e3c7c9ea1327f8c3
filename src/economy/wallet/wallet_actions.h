#pragma once

#include "backend/pending/pending_action.h"

/// The changes that the wallet's actions make, for the actions that pay a price themselves.
/// A subtraction stops at 0.
namespace CoinsPendingActionUtils {
void addCoins(Player& player, int amount);
void subtractCoins(Player& player, int amount);
} // namespace CoinsPendingActionUtils

namespace CrystalsPendingActionsUtils {
void addCrystals(Player& player, int amount);
void subtractCrystals(Player& player, int amount);
} // namespace CrystalsPendingActionsUtils

/// Adds or takes an amount of coins or crystals.
class WalletAction : public PendingAction {
public:
    std::string_view actionId() const override { return actionId_; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{key_, amount_}}; }
    void updatePlayer(Player& player) override { change_(player, amount_); }

protected:
    using Change = void (*)(Player&, int);

    WalletAction(std::string_view actionId, std::string_view key, Change change, int amount)
        : actionId_(actionId), key_(key), change_(change), amount_(amount) {}

private:
    std::string_view actionId_;
    std::string_view key_;
    Change change_;
    int amount_;
};

/// A board task's reward names the task ("task.main.7.3"), which the server looks up in its own
/// table; other coins come as they are.
struct AddCoinsAction : WalletAction {
    explicit AddCoinsAction(int coins, std::optional<std::string> boardTask = std::nullopt);
    JSONObject getActionParams() const override;

private:
    std::optional<std::string> boardTask_;
};

struct UseCoinsAction : WalletAction {
    explicit UseCoinsAction(int coins);
};

struct CheatAddCoins : WalletAction {
    explicit CheatAddCoins(int coins);
};

struct AddCrystalsAction : WalletAction {
    explicit AddCrystalsAction(int crystals);
};

struct UseCrystalsAction : WalletAction {
    explicit UseCrystalsAction(int crystals);
};

struct CheatAddCrystals : WalletAction {
    explicit CheatAddCrystals(int crystals);
};
