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

/// Where a grant of coins, crystals, energy or tickets comes from, so that the server can look its
/// amount up in its own tables: the referer's name ("BoardTask", "MergePickFromBoard",
/// "MergeSell"...) and the id of what paid it (the task "task.main.7.3", the item
/// "coins-item:2"...), if it has one.
struct GrantSource {
    /// Names the source in an action's parameters.
    void addTo(JSONObject& params) const;

    std::string kind;
    std::string id = {};
};

/// A grant that says where it comes from. The server refuses one that does not.
class GrantAction : public WalletAction {
public:
    JSONObject getActionParams() const override;

protected:
    GrantAction(std::string_view actionId, std::string_view key, Change change, int amount,
                GrantSource source)
        : WalletAction(actionId, key, change, amount), source_(std::move(source)) {}

private:
    GrantSource source_;
};

struct AddCoinsAction : GrantAction {
    AddCoinsAction(int coins, GrantSource source);
};

struct UseCoinsAction : WalletAction {
    explicit UseCoinsAction(int coins);
};

struct CheatAddCoins : WalletAction {
    explicit CheatAddCoins(int coins);
};

struct AddCrystalsAction : GrantAction {
    AddCrystalsAction(int crystals, GrantSource source);
};

struct UseCrystalsAction : WalletAction {
    explicit UseCrystalsAction(int crystals);
};

struct CheatAddCrystals : WalletAction {
    explicit CheatAddCrystals(int crystals);
};
