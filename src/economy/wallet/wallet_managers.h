#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "economy/referer.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"

class Player;
enum class PendingActionMode;

/// Mirrors one currency of the player record, and changes it through pending actions only.
/// A spend does not check the balance: the routes of ensure_enough_routes.h do that first.
class ICurrencyManager : public IManager {
public:
    const IBehaviorSubjectReadonly<int>& quantity() const { return quantity_; }
    /// The amount asked for by each `subtractCurrency`.
    const ISubject<int>& subtracted() const { return subtracted_; }
    bool isEnoughCurrency(int amount) const { return quantity_.value() >= amount; }

    virtual void addCurrency(int amount, RefererCategory category,
                             GameEconomyAnalyticsType analyticsType,
                             const CurrentEvent& currentEvent,
                             const std::optional<std::string>& productId) = 0;
    /// `prize` is what the spend bought, for analytics.
    virtual void subtractCurrency(int amount, RefererCategory category,
                                  const std::optional<TransactionBenefit>& prize,
                                  const CurrentEvent& currentEvent,
                                  const std::optional<std::string>& productId) = 0;

protected:
    BehaviorSubject<int> quantity_;
    Subject<int> subtracted_;
};

struct WalletCurrency;

/// A currency of the player record, kept in its core data or as a named balance. The three differ
/// only in their row of the table in wallet_managers.cpp.
class WalletCurrencyManager : public ICurrencyManager {
public:
    void init() override;

    /// Saved at once.
    void addCurrency(int amount, RefererCategory category, GameEconomyAnalyticsType analyticsType,
                     const CurrentEvent& currentEvent,
                     const std::optional<std::string>& productId) override;
    /// Always emitted on `subtracted`.
    void subtractCurrency(int amount, RefererCategory category,
                          const std::optional<TransactionBenefit>& prize,
                          const CurrentEvent& currentEvent,
                          const std::optional<std::string>& productId) override;

protected:
    void add(int amount, RefererCategory category, GameEconomyAnalyticsType analyticsType,
             const CurrentEvent& currentEvent, const std::optional<std::string>& productId,
             PendingActionMode mode);
    /// Taken and reported as the currency's row says.
    void subtract(const std::optional<std::string>& productId, int amount,
                  RefererCategory refererCategory, const std::optional<TransactionBenefit>& prize,
                  const CurrentEvent& currentEvent);
    void cheatAdd(int amount);

private:
    virtual const WalletCurrency& currency() const = 0;
};

/// The soft currency: earned on the board, spent on map tasks and decor.
class CoinsManager : public Manager<CoinsManager, WalletCurrencyManager> {
public:
    const IBehaviorSubjectReadonly<int>& coins() const { return quantity_; }
    int coinsQuantity() const { return quantity_.value(); }
    bool isEnoughCoins(int price) const { return isEnoughCurrency(price); }

    void addCoins(int amount, RefererCategory category, GameEconomyAnalyticsType analyticsType,
                  const CurrentEvent& currentEvent, const std::optional<std::string>& productId,
                  PendingActionMode mode) {
        add(amount, category, analyticsType, currentEvent, productId, mode);
    }
    /// Takes no more than is held. Without a product id the spend is not reported; only
    /// `subtractCurrency` emits it on `subtracted`.
    void subtractCoins(const std::optional<std::string>& productId, int amount,
                       RefererCategory refererCategory,
                       const std::optional<TransactionBenefit>& prize = {},
                       const CurrentEvent& currentEvent = {}) {
        subtract(productId, amount, refererCategory, prize, currentEvent);
    }
    void cheatAddCoins(int amount) { cheatAdd(amount); }

private:
    const WalletCurrency& currency() const override;
};

/// The hard currency: bought with money, spent on speed-ups, unlocks and offers.
class CrystalsManager : public Manager<CrystalsManager, WalletCurrencyManager> {
public:
    static constexpr int CRYSTALS_PER_DOLLAR = 50;

    // What waiting is worth. Each price is at least 1.
    static int getUpgradeTimePriceUnits(std::int64_t timeRemainingMs);
    static int currencyPriceByTime(std::int64_t timeRemainingMs, int currencyPerDollar);
    static int getCrystalsPriceForTime(std::int64_t timeRemainingMs);
    static int getCurrencyPerDollar(float dollars, int currencyPerDollar);
    static int getCrystalsPerDollars(float dollars);

    const IBehaviorSubjectReadonly<int>& crystals() const { return quantity_; }
    bool isEnoughCrystals(int price) const { return isEnoughCurrency(price); }

    void addCrystals(int amount, RefererCategory category, GameEconomyAnalyticsType analyticsType,
                     const CurrentEvent& currentEvent, const std::optional<std::string>& productId,
                     PendingActionMode mode) {
        add(amount, category, analyticsType, currentEvent, productId, mode);
    }
    /// Takes the whole amount. Always reported, and always emitted on `subtracted`.
    void subtractCrystals(const std::optional<std::string>& productId, int amount,
                          RefererCategory refererCategory,
                          const std::optional<TransactionBenefit>& prize = {},
                          const CurrentEvent& currentEvent = {}) {
        subtract(productId, amount, refererCategory, prize, currentEvent);
    }
    void cheatAddCrystals(int amount) { cheatAdd(amount); }

private:
    const WalletCurrency& currency() const override;
};

/// The event currency, which is kept as a named balance.
class TicketsManager : public Manager<TicketsManager, WalletCurrencyManager> {
public:
    static constexpr const char* TICKETS_BALANCES_KEY = "tickets";

    const IBehaviorSubjectReadonly<int>& tickets() const { return quantity_; }
    bool isEnoughTickets(int price) const { return isEnoughCurrency(price); }

    void addTickets(int amount, RefererCategory category, GameEconomyAnalyticsType analyticsType,
                    const CurrentEvent& currentEvent, const std::optional<std::string>& productId) {
        addCurrency(amount, category, analyticsType, currentEvent, productId);
    }
    void cheatAddTickets(int amount) { cheatAdd(amount); }
    /// Takes no more than is held. Without a product id the spend is not reported; only
    /// `subtractCurrency` emits it on `subtracted`.
    void subtractTickets(const std::optional<std::string>& productId, int amount,
                         RefererCategory refererCategory,
                         const std::optional<TransactionBenefit>& prize = {},
                         const CurrentEvent& currentEvent = {}) {
        subtract(productId, amount, refererCategory, prize, currentEvent);
    }

private:
    const WalletCurrency& currency() const override;
};
