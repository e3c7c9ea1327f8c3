#include "economy/wallet/wallet_managers.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "core/text/time_utils.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_actions.h"
#include "platform/base/arithmetic.h"
#include "social/analytics/analytics_manager.h"

namespace {

using OptionalId = std::optional<std::string>;
using OptionalPrize = std::optional<TransactionBenefit>;

/// The price of a minute of waiting, in ten-thousandths of a dollar. Long waits are cheaper.
int ratePerMinute(int minutes) {
    struct Band {
        int belowMinutes;
        int rate;
    };
    constexpr Band BANDS[] = {{5, 80}, {13, 60}, {35, 45}, {50, 40}, {65, 37}};
    constexpr int LONG_WAIT_RATE = 35;

    for (const Band& band : BANDS) {
        if (minutes < band.belowMinutes) {
            return band.rate;
        }
    }
    return LONG_WAIT_RATE;
}

void mirror(IBehaviorSubject<int> subject, int PlayerCoreData::* amount) {
    Api::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                           [subject, amount](const Ref<Player>& player) mutable {
                                               if (player) {
                                                   subject.setValue(player->coreData.*amount);
                                               }
                                           });
}

void logEarned(PaymentCurrency currency, int amount, RefererCategory category,
               GameEconomyAnalyticsType analyticsType, const CurrentEvent& event,
               const OptionalId& productId) {
    AnalyticsManager::Instance().logGameEconomyEvent(analyticsType, GameEconomyType::Earned,
                                                     currency, amount, category, event, productId);
}

void logSpent(PaymentCurrency currency, int amount, RefererCategory category,
              const OptionalPrize& prize, const CurrentEvent& event, const std::string& productId) {
    AnalyticsManager::Instance().logInnerCurrencyUsage(productId, prize, amount, currency,
                                                       {category}, event);
}

} // namespace

void CoinsManager::init() {
    mirror(quantity_, &PlayerCoreData::coins);
}

void CoinsManager::addCoins(int amount, RefererCategory category,
                            GameEconomyAnalyticsType analyticsType,
                            const CurrentEvent& currentEvent, const OptionalId& productId,
                            PendingActionMode mode) {
    ApiPendingActions::Instance().addAction(makeRef<AddCoinsAction>(amount), mode);
    logEarned(PaymentCurrency::Coins, amount, category, analyticsType, currentEvent, productId);
}

void CoinsManager::subtractCoins(const OptionalId& productId, int amount,
                                 RefererCategory refererCategory, const OptionalPrize& prize,
                                 const CurrentEvent& currentEvent) {
    const int taken = std::min(coinsQuantity(), amount);
    ApiPendingActions::Instance().addAction(makeRef<UseCoinsAction>(taken));
    if (productId) {
        logSpent(PaymentCurrency::Coins, taken, refererCategory, prize, currentEvent, *productId);
    }
}

void CoinsManager::cheatAddCoins(int amount) {
    ApiPendingActions::Instance().addAction(makeRef<CheatAddCoins>(amount));
}

void CoinsManager::addCurrency(int amount, RefererCategory category,
                               GameEconomyAnalyticsType analyticsType,
                               const CurrentEvent& currentEvent, const OptionalId& productId) {
    addCoins(amount, category, analyticsType, currentEvent, productId,
             PendingActionMode::SaveImmediately);
}

void CoinsManager::subtractCurrency(int amount, RefererCategory category,
                                    const OptionalPrize& prize, const CurrentEvent& currentEvent,
                                    const OptionalId& productId) {
    subtractCoins(productId, amount, category, prize, currentEvent);
    subtracted_.emit(amount);
}

int CrystalsManager::getUpgradeTimePriceUnits(std::int64_t timeRemainingMs) {
    const int minutes = static_cast<int>(timeRemainingMs / TimeUtilsMS::minutes(1));
    return minutes * ratePerMinute(minutes);
}

int CrystalsManager::currencyPriceByTime(std::int64_t timeRemainingMs, int currencyPerDollar) {
    constexpr float UNITS_PER_DOLLAR = 10'000;
    const auto units = static_cast<float>(getUpgradeTimePriceUnits(timeRemainingMs));
    return getCurrencyPerDollar(units / UNITS_PER_DOLLAR, currencyPerDollar);
}

int CrystalsManager::getCrystalsPriceForTime(std::int64_t timeRemainingMs) {
    return currencyPriceByTime(timeRemainingMs, CRYSTALS_PER_DOLLAR);
}

int CrystalsManager::getCurrencyPerDollar(float dollars, int currencyPerDollar) {
    return std::max(Math::roundToInt(dollars * static_cast<float>(currencyPerDollar)), 1);
}

int CrystalsManager::getCrystalsPerDollars(float dollars) {
    return getCurrencyPerDollar(dollars, CRYSTALS_PER_DOLLAR);
}

void CrystalsManager::init() {
    mirror(quantity_, &PlayerCoreData::crystals);
}

void CrystalsManager::addCrystals(int amount, RefererCategory category,
                                  GameEconomyAnalyticsType analyticsType,
                                  const CurrentEvent& currentEvent, const OptionalId& productId,
                                  PendingActionMode mode) {
    ApiPendingActions::Instance().addAction(makeRef<AddCrystalsAction>(amount), mode);
    logEarned(PaymentCurrency::Crystals, amount, category, analyticsType, currentEvent, productId);
}

void CrystalsManager::subtractCrystals(const OptionalId& productId, int amount,
                                       RefererCategory refererCategory, const OptionalPrize& prize,
                                       const CurrentEvent& currentEvent) {
    ApiPendingActions::Instance().addAction(makeRef<UseCrystalsAction>(amount));
    logSpent(PaymentCurrency::Crystals, amount, refererCategory, prize, currentEvent,
             productId.value_or(""));
    subtracted_.emit(amount);
}

void CrystalsManager::cheatAddCrystals(int amount) {
    ApiPendingActions::Instance().addAction(makeRef<CheatAddCrystals>(amount));
}

void CrystalsManager::addCurrency(int amount, RefererCategory category,
                                  GameEconomyAnalyticsType analyticsType,
                                  const CurrentEvent& currentEvent, const OptionalId& productId) {
    addCrystals(amount, category, analyticsType, currentEvent, productId,
                PendingActionMode::SaveImmediately);
}

void CrystalsManager::subtractCurrency(int amount, RefererCategory category,
                                       const OptionalPrize& prize, const CurrentEvent& currentEvent,
                                       const OptionalId& productId) {
    subtractCrystals(productId, amount, category, prize, currentEvent);
}

void TicketsManager::init() {
    BalancesManager::Instance()
        .getBalance(TICKETS_BALANCES_KEY)
        .subscribe(LocalApi::ManagersContext(),
                   {this, [this](int amount) { quantity_.setValue(amount); }});
}

void TicketsManager::addTickets(int amount, RefererCategory category,
                                GameEconomyAnalyticsType analyticsType,
                                const CurrentEvent& currentEvent, const OptionalId& productId) {
    BalancesManager::Instance().addToBalance(TICKETS_BALANCES_KEY, amount);
    logEarned(PaymentCurrency::Tickets, amount, category, analyticsType, currentEvent, productId);
}

void TicketsManager::subtractTickets(const OptionalId& productId, int amount,
                                     RefererCategory refererCategory, const OptionalPrize& prize,
                                     const CurrentEvent& currentEvent) {
    const int taken = std::min(quantity_.value(), amount);
    BalancesManager::Instance().subtractFromBalance(TICKETS_BALANCES_KEY, taken,
                                                    PendingActionMode::SaveImmediately);
    if (productId) {
        logSpent(PaymentCurrency::Tickets, taken, refererCategory, prize, currentEvent, *productId);
    }
}

void TicketsManager::addCurrency(int amount, RefererCategory category,
                                 GameEconomyAnalyticsType analyticsType,
                                 const CurrentEvent& currentEvent, const OptionalId& productId) {
    addTickets(amount, category, analyticsType, currentEvent, productId);
}

void TicketsManager::subtractCurrency(int amount, RefererCategory category,
                                      const OptionalPrize& prize, const CurrentEvent& currentEvent,
                                      const OptionalId& productId) {
    subtractTickets(productId, amount, category, prize, currentEvent);
    subtracted_.emit(amount);
}
