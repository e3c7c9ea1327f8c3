#pragma once

#include "app/events/event_window.h"
#include "app/events/weekly_window.h"
#include "app/scenes/in_game_event_info.h"
#include "economy/rewards/table_figure.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "platform/base/named_enum.h"
#include "weekend_sale/player_weekend_sale.h"

#include <optional>
#include <vector>

struct PaymentFullInfo;

NAMED_ENUM(WeekendSaleStyle, GreaterSale, FashionWeekend, WeekendSale);

/// The weekend sale: from Friday 17:00 for two days, device time, every real-money purchase that
/// brings crystals or energy brings half as much again as a bonus. It starts for players who first
/// paid a week before and whose starter pack has ended, every other weekend at most. The bonus
/// travels with the payment as two balances, and turns into crystals and energy once the payment's
/// record has arrived.
class WeekendSaleEventManager : public Manager<WeekendSaleEventManager> {
public:
    /// Of content/events/weekend_sale.json, as the sale's length, which the server's check of the
    /// bonus reads too.
    static constexpr EventTables::Figure<float> BENEFIT_BONUS_COEFFICIENT{"weekend_sale",
                                                                          "bonusShare"};
    static constexpr int64_t DELAY_AFTER_FIRST_PAYMENT = 7LL * 24 * 3'600'000;
    static constexpr int64_t DURATION_BETWEEN_WEEKEND_SALES = 14LL * 24 * 3'600'000;
    static constexpr const char* SALE_CRYSTALS_BONUS_BALANCE_ID = "saleBonusInAppCrystals";
    static constexpr const char* SALE_ENERGY_BONUS_BALANCE_ID = "saleBonusInAppEnergy";

    WeekendSaleEventManager();

    /// Pays the bonus balances that a purchase left behind.
    void init() override;
    static bool isFeatureEnabled();

    Subject<> signalOnEventStart;

    /// The record of the last sale, to read: a change goes through `saveWeekendSale`.
    static const PlayerWeekendSale& currentWeekendSale();
    BackendTime eventEndTime() const;
    /// The running sale's window: from its start for the weekly window's length.
    EventWindow eventWindow() const;
    bool isEventActive() const;
    InGameEventInfo eventInfo() const { return {"WeekendSale", "WeekendSale"}; }
    int eventStylesMaxCount() const { return static_cast<int>(weekendSaleEventStyles_.size()); }
    const EventTimeSettings& timeSettings() const { return timeSettings_; }

    /// Whether a sale started.
    bool tryStartNewWeekendSale();
    void startWeekendSale();
    WeekendSaleStyle getWeekendSaleStyle() const;
    static void saveWeekendSale(const PlayerWeekendSale& weekendSale);

    // The bonus

    /// Half of the purchase's crystals and energy, rounded up; none outside a sale.
    std::optional<TransactionBenefit>
    getWeekendSalePurchaseBonus(const TransactionBenefit& purchaseBenefit) const;
    bool hasBonusBenefit(const TransactionBenefit* purchaseBenefit) const;
    /// Adds the bonus to the benefit's own balances.
    TransactionBenefit& appendWeekendSaleBonus(TransactionBenefit& purchaseBenefit) const;
    static bool hasBonusBenefitOnBalances(const TransactionBenefit* purchaseBenefit);
    /// Grants what the paid purchase's bonus balances hold, once. None when there is nothing to
    /// show: no bonus, or a record that has not brought the payment yet, which pays it on arrival.
    std::optional<TransactionBenefit> giveWeekendSaleBonus(const PaymentFullInfo& payment);

private:
    void payOwedBonuses();

    EventTimeSettings timeSettings_;
    std::vector<WeekendSaleStyle> weekendSaleEventStyles_;
    std::vector<PaymentFullInfo> owed_;
};
