/*
 * Sends levels, payments and flow points to EngineAnalytics as custom events, each at once and
 * with no state kept here. Payment events also carry the player's level, which is read from the
 * Statistics2 facade. The facade must therefore have its user data before a payment is reported.
 */
#include "services/analytics/providers/statistics2_engine_analytics.h"

#include "platform/stand_ins/analytics_sdks.h"
#include "services/analytics/statistics2.h"

#include <fmt/core.h>

namespace {

/// Padded, so that levels sort as texts.
std::string levelText(int level) {
    // Level 7 becomes "0007" and sorts before "0010", whereas "7" would sort after "10". The order
    // holds up to 9999.
    return fmt::format("{:04}", level);
}

JSONObject describePurchase(const std::string& category, const std::string& productId) {
    // Without user data there is no level to report, so purchases and cancellations alike throw
    // here before an event is sent.
    if (!Statistics2::userData()) {
        throw std::logic_error("A payment was reported before the player's context");
    }
    return {{"category", category},
            {"productId", productId},
            {"level", levelText(Statistics2::getUserLevel())}};
}

} // namespace

void Statistics2_EngineAnalytics::setUserData(const StatisticsUserData& data) {
    EngineAnalytics::setUserId(data.playerId);
}

void Statistics2_EngineAnalytics::logLevelUp(int newLevel) {
    EngineAnalytics::customEvent("LevelUp", JSONObject{{"level", levelText(newLevel)}});
}

void Statistics2_EngineAnalytics::logRealMoneyPaymentCancel(const RealMoneyReport& payment) {
    EngineAnalytics::customEvent("Payment.Cancel",
                                 describePurchase(payment.category, payment.productId));
}

void Statistics2_EngineAnalytics::logRealMoneyPayment(const RealMoneyReport& payment) {
    EngineAnalytics::customEvent("Payment.Success",
                                 describePurchase(payment.category, payment.productId));
}

void Statistics2_EngineAnalytics::logInnerMoneyPayment(const InnerMoneyReport& payment) {
    JSONObject purchase = describePurchase(payment.category, payment.productId);
    // Only payments in game currency add a price. The real-money events go without one.
    EngineAnalytics::customEvent("InnerPayment", purchase.set("price", payment.priceAmount));
}

void Statistics2_EngineAnalytics::logFlowPoint(const std::string& category,
                                               const std::string& name) {
    // Category and name become part of the event's name, so "Shop" and "Open" are counted as the
    // event "Shop - Open".
    EngineAnalytics::customEvent(category + " - " + name);
}

// The caller's extra parameters are not passed on, here or in logLevelLose.
void Statistics2_EngineAnalytics::logLevelWin(int level, const StatisticsParameters&) {
    EngineAnalytics::customEvent("LevelWin", JSONObject{{"level", levelText(level)}});
}

void Statistics2_EngineAnalytics::logLevelLose(int level, const StatisticsParameters&) {
    EngineAnalytics::customEvent("LevelLose", JSONObject{{"level", levelText(level)}});
}
