/*
 * Runs the three currencies through one set of methods, with their differences held in a table of
 * constants. A manager's currency() picks its row; init uses it to make the quantity follow the
 * player record, and add, subtract and cheatAdd use it to queue the change. The quantity is not
 * altered by these methods directly: it changes when an update of the record comes back through
 * the mirror. Prices for waiting are worked out apart from this, by static functions that use no
 * state.
 */
#include "economy/wallet/wallet_managers.h"

#include "analytics/analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "core/text/time_utils.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_actions.h"
#include "platform/base/arithmetic.h"

/// What sets one currency of the wallet apart from another.
struct WalletCurrency {
    /// How a spend is taken and reported.
    enum class Spend {
        /// No more than is held; reported only with a product id; emitted on `subtracted` only
        /// through `subtractCurrency`.
        UpToBalance,
        /// The whole amount; always reported, and always emitted.
        Whole,
    };

    // Used for analytics only; the actions name their currency themselves.
    PaymentCurrency currency;
    /// Keeps the manager's quantity at the balance of the record.
    void (*mirror)(WalletCurrencyManager& manager, IBehaviorSubject<int> quantity);
    /// `source` says where the grant comes from, for the server to check it.
    void (*add)(int amount, PendingActionMode mode, const GrantSource& source);
    // Gets the amount that `subtract` has settled on, already cut to the balance where the row
    // says so.
    void (*use)(int amount);
    void (*cheatAdd)(int amount);
    Spend spend;
};

namespace {

using OptionalId = std::optional<std::string>;
using OptionalPrize = std::optional<TransactionBenefit>;

/// The price of a minute of waiting, in ten-thousandths of a dollar. Long waits are cheaper.
int ratePerMinute(int minutes) {
    struct Band {
        int belowMinutes;
        int rate;
    };
    // Each limit is exclusive: 4 minutes have rate 80, 5 have 60, and 65 or more fall through to
    // 35.
    constexpr Band BANDS[] = {{5, 80}, {13, 60}, {35, 45}, {50, 40}, {65, 37}};
    constexpr int LONG_WAIT_RATE = 35;

    // The first match wins, so the bands must stay in rising order of their limits.
    for (const Band& band : BANDS) {
        if (minutes < band.belowMinutes) {
            return band.rate;
        }
    }
    return LONG_WAIT_RATE;
}

// The member pointer is a template argument, so each instance is a plain function that fits the
// `mirror` field.
template <int PlayerCoreData::* balance>
void mirrorCoreData(WalletCurrencyManager&, IBehaviorSubject<int> quantity) {
    Api::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                           [quantity](const Ref<Player>& player) mutable {
                                               // Without a player the quantity keeps its last
                                               // value.
                                               if (player) {
                                                   quantity.setValue(player->coreData.*balance);
                                               }
                                           });
}

void mirrorTickets(WalletCurrencyManager& manager, IBehaviorSubject<int> quantity) {
    // Tickets come by way of BalancesManager instead of the player's core data. Its subject can be
    // asked for before any player has arrived, and passes on later amounts as they are published.
    BalancesManager::Instance()
        .getBalance(TicketsManager::TICKETS_BALANCES_KEY)
        .subscribe(LocalApi::ManagersContext(),
                   {&manager, [quantity](int amount) mutable { quantity.setValue(amount); }});
}

/// The facade asks for no mode: a named balance is saved as soon as it changes.
void addTickets(int amount, PendingActionMode, const GrantSource& source) {
    BalancesManager::Instance().addToBalance(TicketsManager::TICKETS_BALANCES_KEY, amount, source);
}

void cheatAddTickets(int amount) {
    BalancesManager::Instance().cheatAddToBalance(TicketsManager::TICKETS_BALANCES_KEY, amount);
}

void useTickets(int amount) {
    BalancesManager::Instance().subtractFromBalance(TicketsManager::TICKETS_BALANCES_KEY, amount,
                                                    PendingActionMode::SaveImmediately);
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

// Fits actions that are built from an amount alone. Grants need a source as well, and go through
// queueGrant.
template <class Action>
void queue(int amount, PendingActionMode mode) {
    ApiPendingActions::Instance().addAction(makeRef<Action>(amount), mode);
}

template <class Grant>
void queueGrant(int amount, PendingActionMode mode, const GrantSource& source) {
    ApiPendingActions::Instance().addAction(makeRef<Grant>(amount, source), mode);
}

template <class Action>
void queueImmediately(int amount) {
    queue<Action>(amount, PendingActionMode::SaveImmediately);
}

constexpr WalletCurrency COINS{.currency = PaymentCurrency::Coins,
                               .mirror = mirrorCoreData<&PlayerCoreData::coins>,
                               .add = queueGrant<AddCoinsAction>,
                               .use = queueImmediately<UseCoinsAction>,
                               .cheatAdd = queueImmediately<CheatAddCoins>,
                               .spend = WalletCurrency::Spend::UpToBalance};

// The one row with Spend::Whole. With 30 held, a spend of 50 is queued, reported and emitted as
// 50, while the action's change to the record stops at 0.
constexpr WalletCurrency CRYSTALS{.currency = PaymentCurrency::Crystals,
                                  .mirror = mirrorCoreData<&PlayerCoreData::crystals>,
                                  .add = queueGrant<AddCrystalsAction>,
                                  .use = queueImmediately<UseCrystalsAction>,
                                  .cheatAdd = queueImmediately<CheatAddCrystals>,
                                  .spend = WalletCurrency::Spend::Whole};

constexpr WalletCurrency TICKETS{.currency = PaymentCurrency::Tickets,
                                 .mirror = mirrorTickets,
                                 .add = addTickets,
                                 .use = useTickets,
                                 .cheatAdd = cheatAddTickets,
                                 .spend = WalletCurrency::Spend::UpToBalance};

} // namespace

// The link is made here and not in a constructor, because currency() is virtual and a base
// constructor could not reach the derived class's row.
void WalletCurrencyManager::init() {
    currency().mirror(*this, quantity_);
}

// The category's name becomes the kind of the source and the product id becomes its id: BoardTask
// with "task.main.7.3", for example. Without a product id the id is empty, and GrantSource::addTo
// then leaves it out. The amount is reported as earned when the action is queued, with no wait for
// an answer.
void WalletCurrencyManager::add(int amount, RefererCategory category,
                                GameEconomyAnalyticsType analyticsType,
                                const CurrentEvent& currentEvent, const OptionalId& productId,
                                PendingActionMode mode) {
    // What paid the grant gives its id as the product's: a board task, an item on the board...
    currency().add(amount, mode, {enumName(category), productId.value_or("")});
    logEarned(currency().currency, amount, category, analyticsType, currentEvent, productId);
}

void WalletCurrencyManager::subtract(const OptionalId& productId, int amount,
                                     RefererCategory refererCategory, const OptionalPrize& prize,
                                     const CurrentEvent& currentEvent) {
    const bool isWhole = currency().spend == WalletCurrency::Spend::Whole;
    // With 30 held and 50 asked, a currency of the UpToBalance kind has 30 taken, and 30 is also
    // what gets reported. The value is fixed before `use` queues the action.
    const int taken = isWhole ? amount : std::min(quantity_.value(), amount);
    currency().use(taken);
    // A whole spend is reported even without a product id, which then goes out as an empty string.
    if (isWhole || productId) {
        logSpent(currency().currency, taken, refererCategory, prize, currentEvent,
                 productId.value_or(""));
    }
    // Other currencies are emitted by subtractCurrency, so a direct call of `subtract` stays
    // silent for them.
    if (isWhole) {
        subtracted_.emit(amount);
    }
}

void WalletCurrencyManager::cheatAdd(int amount) {
    currency().cheatAdd(amount);
}

void WalletCurrencyManager::addCurrency(int amount, RefererCategory category,
                                        GameEconomyAnalyticsType analyticsType,
                                        const CurrentEvent& currentEvent,
                                        const OptionalId& productId) {
    add(amount, category, analyticsType, currentEvent, productId,
        PendingActionMode::SaveImmediately);
}

void WalletCurrencyManager::subtractCurrency(int amount, RefererCategory category,
                                             const OptionalPrize& prize,
                                             const CurrentEvent& currentEvent,
                                             const OptionalId& productId) {
    subtract(productId, amount, category, prize, currentEvent);
    // A whole spend was already emitted inside `subtract`; without this test its subscribers would
    // hear of it twice. What is emitted is the amount asked for, even if less was taken.
    if (currency().spend == WalletCurrency::Spend::UpToBalance) {
        subtracted_.emit(amount);
    }
}

// The row is a constant that lives as long as the program, so the reference stays valid.
const WalletCurrency& CoinsManager::currency() const {
    return COINS;
}

const WalletCurrency& CrystalsManager::currency() const {
    return CRYSTALS;
}

int CrystalsManager::getUpgradeTimePriceUnits(std::int64_t timeRemainingMs) {
    // Part minutes are dropped: 5 minutes 59 seconds count as 5, and anything under a minute as 0.
    const int minutes = static_cast<int>(timeRemainingMs / TimeUtilsMS::minutes(1));
    // One rate covers the whole wait, not each band its own part: 13 minutes give 13 * 45 = 585
    // units. The result is 0 for less than a minute; the lower limit of 1 comes later, in
    // getCurrencyPerDollar.
    return minutes * ratePerMinute(minutes);
}

int CrystalsManager::currencyPriceByTime(std::int64_t timeRemainingMs, int currencyPerDollar) {
    // Must match the scale of the rates, which are in ten-thousandths of a dollar.
    constexpr float UNITS_PER_DOLLAR = 10'000;
    const auto units = static_cast<float>(getUpgradeTimePriceUnits(timeRemainingMs));
    return getCurrencyPerDollar(units / UNITS_PER_DOLLAR, currencyPerDollar);
}

int CrystalsManager::getCrystalsPriceForTime(std::int64_t timeRemainingMs) {
    return currencyPriceByTime(timeRemainingMs, CRYSTALS_PER_DOLLAR);
}

int CrystalsManager::getCurrencyPerDollar(float dollars, int currencyPerDollar) {
    // Rounds to a whole amount and then lifts it to at least 1, so a wait of 30 seconds, worth 0
    // units, still costs 1. A negative time ends at 1 too.
    return std::max(Math::roundToInt(dollars * static_cast<float>(currencyPerDollar)), 1);
}

int CrystalsManager::getCrystalsPerDollars(float dollars) {
    // At 50 per dollar, 2 dollars give 100 crystals.
    return getCurrencyPerDollar(dollars, CRYSTALS_PER_DOLLAR);
}

const WalletCurrency& TicketsManager::currency() const {
    return TICKETS;
}
