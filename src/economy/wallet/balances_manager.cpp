/*
 * Queues changes of named balances as pending actions, and publishes the balances found in the
 * player record. A request does not set a subject itself: the action's updatePlayer changes the
 * record, and a playerUpdate that carries a player brings the amounts to setNewBalances. That
 * hands them to the subjects which getBalance has made so far.
 */
#include "economy/wallet/balances_manager.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"

#include <utility>

namespace {

class BalancesAction : public PendingAction {
public:
    BalancesAction(std::string currency, int amount)
        : currency_(std::move(currency)), amount_(amount) {}

    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override {
        return {{"amount", amount_}, {"currency", currency_}};
    }

protected:
    std::string currency_;
    int amount_;
};

struct BalancesAddToBalanceAction : BalancesAction {
    BalancesAddToBalanceAction(std::string currency, int amount, std::optional<GrantSource> source)
        : BalancesAction(std::move(currency), amount), source_(std::move(source)) {}

    std::string_view actionId() const override { return "economics.balances.add"; }
    JSONObject getActionParams() const override {
        JSONObject params = BalancesAction::getActionParams();
        // Without a source the parameters hold just the amount and the currency.
        if (source_) {
            source_->addTo(params);
        }
        return params;
    }
    void updatePlayer(Player& player) override {
        player.coreData.balances->addToBalance(currency_, amount_);
    }

private:
    std::optional<GrantSource> source_;
};

// Changes the record just as a normal grant does, but goes under its own action id and without a
// source.
struct BalancesCheatAddAction : BalancesAddToBalanceAction {
    BalancesCheatAddAction(std::string currency, int amount)
        : BalancesAddToBalanceAction(std::move(currency), amount, std::nullopt) {}

    std::string_view actionId() const override { return "economics.balances.cheats-add"; }
};

struct BalancesSubtractFromBalanceAction : BalancesAction {
    using BalancesAction::BalancesAction;

    std::string_view actionId() const override { return "economics.balances.subtract"; }
    void updatePlayer(Player& player) override {
        // The record's balance stops at 0: taking 8 from 5 leaves 0.
        player.coreData.balances->subtractFromBalance(currency_, amount_);
    }
};

} // namespace

void BalancesManager::init() {
    Api::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                           {this, [this](const Ref<Player>& player) {
                                                // An update without a player leaves the last amounts
                                                // published.
                                                if (player) {
                                                    setNewBalances(*player->coreData.balances);
                                                }
                                            }});
}

// Makes the subject on the first request for a name and keeps it for later ones. A name asked for
// before any player has arrived starts at 0, and the same subject gets the real amount with the
// first update.
IBehaviorSubjectReadonly<int> BalancesManager::getBalance(const std::string& currency) {
    if (!balanceSubjects_.contains(currency)) {
        balanceSubjects_.set(currency, BehaviorSubject<int>(currentBalances_.getBalance(currency)));
    }
    return balanceSubjects_.at(currency);
}

void BalancesManager::addToBalance(const std::string& currency, int amount,
                                   const std::optional<GrantSource>& source) {
    ApiPendingActions::Instance().addAction(
        makeRef<BalancesAddToBalanceAction>(currency, amount, source));
}

void BalancesManager::cheatAddToBalance(const std::string& currency, int amount) {
    ApiPendingActions::Instance().addAction(makeRef<BalancesCheatAddAction>(currency, amount));
}

void BalancesManager::subtractFromBalance(const std::string& currency, int amount,
                                          PendingActionMode mode) {
    ApiPendingActions::Instance().addAction(
        makeRef<BalancesSubtractFromBalanceAction>(currency, amount), mode);
}

void BalancesManager::setNewBalances(const PlayerBalances& balances) {
    // Most changes of the record leave the balances alone, and then every subject holds its amount
    // already; unless a subscriber hears of a change while the others are still being told.
    if (balances == currentBalances_ && !isPublishing_) {
        return;
    }
    // Stored before anyone is told, so that a subject made by a subscriber during the loop starts
    // with the new amount and need not be in the copy.
    currentBalances_ = balances;
    const bool wasPublishing = std::exchange(isPublishing_, true);
    // A copy, since a subscriber may ask for a name that is new.
    for (auto& [currency, subject] : OrderedMap(balanceSubjects_)) {
        // Read from currentBalances_, not from the argument: a subscriber may set off a nested
        // call with newer balances, and the rest of this loop must not put the older amounts back.
        subject.setValue(currentBalances_.getBalance(currency));
    }
    // Restores the earlier value instead of false, since a nested call ends while the outer loop
    // is still publishing.
    isPublishing_ = wasPublishing;
}
