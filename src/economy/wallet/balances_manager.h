#pragma once

#include "economy/wallet/player_balances.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"

enum class PendingActionMode;

/// Publishes each of the player's named balances, and changes them through pending actions.
class BalancesManager : public Manager<BalancesManager> {
public:
    void init() override;

    /// Any name may be asked for; one that the player lacks holds 0.
    IBehaviorSubjectReadonly<int> getBalance(const std::string& currency);
    void addToBalance(const std::string& currency, int amount);
    void subtractFromBalance(const std::string& currency, int amount, PendingActionMode mode);

private:
    void setNewBalances(const PlayerBalances& balances);

    PlayerBalances currentBalances_;
    OrderedMap<std::string, IBehaviorSubject<int>> balanceSubjects_;
};
