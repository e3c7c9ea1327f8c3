/*
 * Starts weekend sales, tells whether one is running and pays the bonus on purchases made in it.
 * The player's record holds only the window's start and the style; the end comes from the weekly
 * settings. appendWeekendSaleBonus puts the bonus into a purchase's benefit as two balances, and
 * giveWeekendSaleBonus later exchanges them for crystals and energy. A payment not yet among the
 * player's transactions waits in owed_ and is tried again when either balance changes. What the
 * balances still hold at the start is paid by init.
 */
#include "weekend_sale/weekend_sale_event_manager.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_features.h"
#include "app/events/event_window.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/payment_records.h"
#include "economy/rewards/event_tables.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"
#include "framework/util/later.h"
#include "sales/sale_records.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr EventTables::Figure<int64_t> SALE_LENGTH{"weekend_sale", "lengthMs"};
constexpr const char* STARTER_PACK_SALE_ID = "NewStarterPack";
constexpr const char* CRYSTALS_BALANCE = WeekendSaleEventManager::SALE_CRYSTALS_BONUS_BALANCE_ID;
constexpr const char* ENERGY_BALANCE = WeekendSaleEventManager::SALE_ENERGY_BONUS_BALANCE_ID;

int heldBalance(const char* name) {
    return BalancesManager::Instance().getBalance(name).value();
}

// Rounds up, so even the smallest amount earns something: at a share of 0.5, 25 crystals give
// 12.5, hence 13, and 1 gives 1.
int bonusOf(int amount) {
    return static_cast<int>(
        std::ceil(static_cast<float>(amount) * WeekendSaleEventManager::BENEFIT_BONUS_COEFFICIENT));
}

bool isInRecord(const PaymentFullInfo& payment) {
    const auto& listed = *Api::Instance().currentPlayer()->coreData.transactions;
    return std::ranges::count(listed, payment.transactionId, &PaymentBriefInfo::transactionId) > 0;
}

/// Takes what the balances hold, up to the amounts asked, and grants it as crystals and energy.
TransactionBenefit turnIntoGrant(int crystals, int energy, const CurrentEvent& event,
                                 const std::optional<std::string>& productId) {
    TransactionBenefit grant;
    BalancesManager& balances = BalancesManager::Instance();
    // All or nothing for each kind: with 30 crystals asked and 20 held, none are taken, while
    // energy is still tried by itself. A balance already paid out fails the test in the same way.
    if (crystals > 0 && heldBalance(CRYSTALS_BALANCE) >= crystals) {
        balances.subtractFromBalance(CRYSTALS_BALANCE, crystals,
                                     PendingActionMode::SaveImmediately);
        grant.crystals = crystals;
    }
    if (energy > 0 && heldBalance(ENERGY_BALANCE) >= energy) {
        balances.subtractFromBalance(ENERGY_BALANCE, energy, PendingActionMode::SaveImmediately);
        grant.energy = energy;
    }
    if (grant.crystals > 0 || grant.energy > 0) {
        TransactionBenefitProcessor::Instance().applyBenefitOnClient(
            GameEconomyAnalyticsType::PartOfEvent, grant, RefererCategory::WeekendSaleEvent, event,
            productId);
    }
    return grant;
}

} // namespace

WeekendSaleEventManager::WeekendSaleEventManager()
    : timeSettings_({DayOfWeek::Friday, 17, 0}, SALE_LENGTH),
      weekendSaleEventStyles_{WeekendSaleStyle::GreaterSale, WeekendSaleStyle::FashionWeekend,
                              WeekendSaleStyle::WeekendSale} {}

void WeekendSaleEventManager::init() {
    // A bonus whose purchase was shown before its record arrived, or cut short.
    turnIntoGrant(heldBalance(CRYSTALS_BALANCE), heldBalance(ENERGY_BALANCE), eventInfo(),
                  std::nullopt);
    // Paying subtracts from these same balances, so it is put off rather than done inside their
    // notification. SKIP_INITIAL leaves out the present values, which the call above has dealt
    // with.
    const auto payLater = [this] { Later::run({this, [this] { payOwedBonuses(); }}); };
    BalancesManager::Instance()
        .getBalance(CRYSTALS_BALANCE)
        .subscribe(LocalApi::ManagersContext(), {this, payLater}, SKIP_INITIAL);
    BalancesManager::Instance()
        .getBalance(ENERGY_BALANCE)
        .subscribe(LocalApi::ManagersContext(), {this, payLater}, SKIP_INITIAL);
}

bool WeekendSaleEventManager::isFeatureEnabled() {
    return GameFeatures::weekendSaleFeature();
}

const PlayerWeekendSale& WeekendSaleEventManager::currentWeekendSale() {
    return *Api::Instance().currentPlayer()->ongoingEvents.weekendSale;
}

EventWindow WeekendSaleEventManager::eventWindow() const {
    return {currentWeekendSale().startTime, timeSettings_.duration()};
}

BackendTime WeekendSaleEventManager::eventEndTime() const {
    return eventWindow().end();
}

bool WeekendSaleEventManager::isEventActive() const {
    return isFeatureEnabled() && !eventWindow().hasEnded(BackendTime::Now());
}

bool WeekendSaleEventManager::tryStartNewWeekendSale() {
    if (!isFeatureEnabled() || !BackendTime::isTimeValid()) {
        return false;
    }
    const BackendTime now = BackendTime::Now();
    const SaleHistoryInfo* starterPack =
        Api::Instance().currentPlayer()->ongoingEvents.salesHistory->getSaleInfoById(
            STARTER_PACK_SALE_ID);
    // No history entry for the starter pack counts as not ended, so such a player gets no sale.
    if (!starterPack || starterPack->timeSaleFinished > now) {
        return false;
    }
    const BackendTime firstPayment = PayerStatistics::getFirstPaymentDate();
    if (!firstPayment.isTimeSet() || now.timeSince(firstPayment) < DELAY_AFTER_FIRST_PAYMENT) {
        return false;
    }
    const PlayerWeekendSale& last = currentWeekendSale();
    // Counted from the window's start, not from when the player came: a sale begun on Saturday is
    // stored as Friday 17:00, so 14 days later is again a window's opening.
    if (last.startTime.isTimeSet() && now < last.startTime + DURATION_BETWEEN_WEEKEND_SALES) {
        return false;
    }
    if (!timeSettings_.isTimeForEvent(now)) {
        return false;
    }
    startWeekendSale();
    return true;
}

// Starts a sale without any check; the conditions are in tryStartNewWeekendSale.
void WeekendSaleEventManager::startWeekendSale() {
    PlayerWeekendSale sale = currentWeekendSale();
    sale.startTime = BackendTime::createFromBackendTime(
        timeSettings_.getStartTime(BackendTime::Now()).asBackendTime());
    // Steps through the three styles in turn: 0, 1, 2, then 0 again. A new record's 0 becomes 1,
    // so the first sale is FashionWeekend.
    sale.eventStyleId = (sale.eventStyleId + 1) % eventStylesMaxCount();
    // Saved before the signal, since isEventActive and getWeekendSaleStyle answer from the
    // player's record.
    saveWeekendSale(sale);
    if (AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().logInGameEventStart(eventInfo());
    }
    signalOnEventStart.emit();
}

WeekendSaleStyle WeekendSaleEventManager::getWeekendSaleStyle() const {
    // The id comes from saved data and may lie outside the list, where indexing would be
    // undefined; such an id falls back to GreaterSale.
    const int id = currentWeekendSale().eventStyleId;
    return id >= 0 && id < eventStylesMaxCount() ? weekendSaleEventStyles_[static_cast<size_t>(id)]
                                                 : WeekendSaleStyle::GreaterSale;
}

void WeekendSaleEventManager::saveWeekendSale(const PlayerWeekendSale& weekendSale) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateWeekendSaleAction>(weekendSale),
                                            PendingActionMode::SaveImmediately);
}

// The bonus

std::optional<TransactionBenefit>
WeekendSaleEventManager::getWeekendSalePurchaseBonus(const TransactionBenefit& benefit) const {
    if (!isEventActive() || (benefit.crystals <= 0 && benefit.energy <= 0)) {
        return std::nullopt;
    }
    TransactionBenefit bonus;
    if (benefit.crystals > 0) {
        bonus.crystals = bonusOf(benefit.crystals);
    }
    if (benefit.energy > 0) {
        bonus.energy = bonusOf(benefit.energy);
    }
    return bonus;
}

bool WeekendSaleEventManager::hasBonusBenefit(const TransactionBenefit* benefit) const {
    return benefit && isEventActive() && (benefit->crystals >= 1 || benefit->energy > 0);
}

TransactionBenefit&
WeekendSaleEventManager::appendWeekendSaleBonus(TransactionBenefit& benefit) const {
    // The purchase's own amounts stay as bought: 100 crystals at a share of 0.5 remain 100, with
    // 50 more in the crystals balance.
    if (const std::optional<TransactionBenefit> bonus = getWeekendSalePurchaseBonus(benefit)) {
        if (bonus->crystals > 0) {
            BonusGiftExtensions::addBalance(benefit, CRYSTALS_BALANCE, bonus->crystals);
        }
        if (bonus->energy > 0) {
            BonusGiftExtensions::addBalance(benefit, ENERGY_BALANCE, bonus->energy);
        }
    }
    return benefit;
}

bool WeekendSaleEventManager::hasBonusBenefitOnBalances(const TransactionBenefit* benefit) {
    return benefit && (benefit->balances.getBalance(CRYSTALS_BALANCE) >= 1 ||
                       benefit->balances.getBalance(ENERGY_BALANCE) > 0);
}

std::optional<TransactionBenefit>
WeekendSaleEventManager::giveWeekendSaleBonus(const PaymentFullInfo& payment) {
    // Looks at the payment and not at the clock, so a purchase made in the sale is still paid
    // after its end.
    if (!hasBonusBenefitOnBalances(&payment.benefit)) {
        return std::nullopt;
    }
    if (!isInRecord(payment)) {
        // Kept in memory only; if the game closes before the retry, the next init pays what the
        // balances hold.
        owed_.push_back(payment);
        return std::nullopt;
    }
    const TransactionBenefit grant =
        turnIntoGrant(payment.benefit.balances.getBalance(CRYSTALS_BALANCE),
                      payment.benefit.balances.getBalance(ENERGY_BALANCE), eventInfo(),
                      payment.fullGameProductId());
    if (grant.crystals <= 0 && grant.energy <= 0) {
        return std::nullopt; // Paid out at the log-in already.
    }
    return grant;
}

void WeekendSaleEventManager::payOwedBonuses() {
    // The deferred call can come when the manager is no longer active.
    if (!isInstanceActive()) {
        return;
    }
    // The list is emptied before the loop because giveWeekendSaleBonus puts a payment still
    // without its record back into owed_, which could invalidate a loop running over it. Such a
    // payment waits for the next balance change.
    for (const PaymentFullInfo& payment : std::exchange(owed_, {})) {
        giveWeekendSaleBonus(payment);
    }
}
