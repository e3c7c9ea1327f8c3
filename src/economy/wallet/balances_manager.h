#pragma once

#include "economy/wallet/player_balances.h"
#include "economy/wallet/wallet_actions.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"

enum class PendingActionMode;

/// Publishes each of the player's named balances, and changes them through pending actions.
class BalancesManager : public Manager<BalancesManager> {
public:
    void init() override;

    /// Any name may be asked for; one that the player lacks holds 0.
    IBehaviorSubjectReadonly<int> getBalance(const std::string& currency);
    /// A balance that the player earns, as tickets are, names where its grant comes from.
    void addToBalance(const std::string& currency, int amount,
                      const std::optional<GrantSource>& source = std::nullopt);
    /// A developer's grant, which only a developer's backend takes.
    void cheatAddToBalance(const std::string& currency, int amount);
    void subtractFromBalance(const std::string& currency, int amount, PendingActionMode mode);

private:
    void setNewBalances(const PlayerBalances& balances);

    PlayerBalances currentBalances_;
    OrderedMap<std::string, IBehaviorSubject<int>> balanceSubjects_;
    bool isPublishing_ = false;
};
