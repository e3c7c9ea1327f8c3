/*
 * Turns reports into app events of the Facebook SDK. Events are dropped, not queued, until
 * onSdkReady has recorded for the whole process that the SDK can be used. Most reports go through
 * logFacebookEvent, which checks that state and adds the launch and the current level. setUserData
 * and logLevelUp keep that level up to date. Code that calls SocialNetworkSdk directly has to make
 * the check itself.
 */
#include "services/analytics/providers/statistics2_facebook.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/stand_ins/social_sdks.h"

namespace {

// sdkReady tells that the start of the SDK has ended, and canUseSdk that it ended well. Both are
// false until onSdkReady is called.
struct SocialSdkReadiness {
    bool sdkReady = false;
    bool canUseSdk = false;
};

StatisticsParameters describePurchase(const RealMoneyReport& payment, const InAppPrice& price) {
    return {{"fb_content_id", payment.productId},
            {"fb_currency", price.currency},
            {"fb_content_type", payment.category},
            {"category", payment.category}};
}

/// The service's app events of its own take the rest.
constexpr StatisticsEventName FACEBOOK_EVENTS[] = {
    {StatisticsReport::Event},
    {StatisticsReport::FirstSessionCompleted, "First Session Completed"},
    {StatisticsReport::FirstSessionSkipped, "First Session Skipped"},
    {StatisticsReport::ServiceEvent, "Service Event"},
};

} // namespace

Statistics2_Facebook::Statistics2_Facebook() : EventTableProvider(FACEBOOK_EVENTS, {}) {}

void Statistics2_Facebook::onSdkReady() {
    processWide<SocialSdkReadiness>() = {true, SocialNetworkSdk::isInitialized()};
}

bool Statistics2_Facebook::canSendEvents() {
    const auto& readiness = processWide<SocialSdkReadiness>();
    // Warns only while the start is still pending. If the start has ended without an initialized
    // SDK, events are dropped without a warning.
    if (!readiness.sdkReady) {
        Log::warning("Trying to send FB events while SDK is not ready");
    }
    return readiness.canUseSdk;
}

JSONObject
Statistics2_Facebook::appendDefaultParameters(const StatisticsParameters& parameters) const {
    const StatisticsParameters defaults{
        {"launch", launch()}, {"level", currentLevel_}, {"fb_level", currentLevel_}};
    // The caller's list is applied again last, so its values win over the defaults. With
    // currentLevel_ at 5, a win reported for level 3 is sent with level 3.
    return parameters.with(defaults).with(parameters).toJsonObject();
}

void Statistics2_Facebook::logFacebookEvent(const std::string& name,
                                            const StatisticsParameters& parameters,
                                            std::optional<float> valueToSum) const {
    if (canSendEvents()) {
        SocialNetworkSdk::logAppEvent(name, valueToSum, appendDefaultParameters(parameters));
    }
}

void Statistics2_Facebook::sendEvent(const std::string& name,
                                     const StatisticsParameters& parameters) {
    logFacebookEvent(name, parameters);
}

void Statistics2_Facebook::setUserData(const StatisticsUserData& data) {
    EventTableProvider::setUserData(data);
    // Set before the activation event, which would otherwise carry the old level, or -1 on the
    // first call.
    currentLevel_ = data.level;
    logFacebookEvent("fb_mobile_activate_app");
}

void Statistics2_Facebook::logLevelUp(int newLevel) {
    // The stored level does not fall here: at 8, a report of level 6 leaves it at 8, though the
    // event still has "6" as its fb_level. setUserData, in contrast, takes over any level.
    currentLevel_ = std::max(currentLevel_, newLevel);
    logFacebookEvent("fb_mobile_level_achieved", {{"fb_level", std::to_string(newLevel)}});
}

void Statistics2_Facebook::logRealMoneyPaymentCancel(const RealMoneyReport& payment) {
    // A cancelled purchase may have no price, and is then sent with "XXX", the ISO 4217 code for
    // no currency.
    const InAppPrice price = payment.price.value_or(InAppPrice{.currency = "XXX"});
    logFacebookEvent("Purchase Canceled",
                     describePurchase(payment, price).with(payment.additionalArguments),
                     price.amount.toFloat());
}

void Statistics2_Facebook::logRealMoneyPaymentInitiated(const RealMoneyReport& payment) {
    const InAppPrice& price = payment.requirePrice();
    const auto parameters = describePurchase(payment, price).with(payment.additionalArguments);
    // The same purchase is reported twice, under the game's own name and under the SDK's standard
    // one.
    logFacebookEvent("Purchase Initiated", parameters, price.amount.toFloat());
    logFacebookEvent("fb_mobile_initiated_checkout", parameters, price.amount.toFloat());
}

void Statistics2_Facebook::logRealMoneyPayment(const RealMoneyReport& payment) {
    // Needed here because logPurchase below does not go through logFacebookEvent. It also comes
    // before the price is required.
    if (!canSendEvents()) {
        return;
    }
    const InAppPrice& price = payment.requirePrice();
    const StatisticsParameters purchase = describePurchase(payment, price);
    logFacebookEvent("Purchase Finished", purchase.with(payment.additionalArguments),
                     price.amount.toFloat());
    // Additional arguments go only with the custom event above. The purchase record gets the
    // described purchase and the defaults.
    SocialNetworkSdk::logPurchase(price.amount.toFloat(), price.currency,
                                  appendDefaultParameters(purchase));
}

void Statistics2_Facebook::logInnerMoneyPayment(const InnerMoneyReport& payment) {
    // Here fb_content_type holds the currency that was spent, while describePurchase puts the
    // category there.
    const StatisticsParameters purchase{{"fb_content_id", payment.productId},
                                        {"fb_content_type", payment.priceCurrencyId},
                                        {"price", payment.priceAmount},
                                        {"quantity", payment.productQuantity},
                                        {"category", payment.category}};
    for (const char* event : {"Inner Purchase", "fb_mobile_spent_credits"}) {
        logFacebookEvent(event, purchase.with(payment.additionalArguments),
                         static_cast<float>(payment.priceAmount));
    }
}

void Statistics2_Facebook::logFlowPoint(const std::string& category, const std::string& name) {
    logFacebookEvent(
        "Flow Point",
        {{"category", category}, {"name", name}, {"fb_content_id", category + " - " + name}});
}

void Statistics2_Facebook::logLevelWin(int level, const StatisticsParameters& parameters) {
    const StatisticsParameters levels{{"level", level}, {"fb_level", level}};
    // The caller's pairs come after the level, and the defaults then fill in what is still absent.
    logFacebookEvent("Level Win", levels.with(parameters));
}

void Statistics2_Facebook::logLevelLose(int level, const StatisticsParameters& parameters) {
    const StatisticsParameters levels{{"level", level}, {"fb_level", level}};
    logFacebookEvent("Level Lose", levels.with(parameters));
}

void Statistics2_Facebook::logFirstSessionStep(int stepId, const std::string& stepName,
                                               std::int64_t durationMs) {
    // Calls the SDK directly, so it makes its own check. The duration is added to the finished
    // JSON object and keeps its 64 bits.
    if (canSendEvents()) {
        JSONObject step = appendDefaultParameters({{"stepId", stepId}, {"stepName", stepName}});
        SocialNetworkSdk::logAppEvent("First Session Step", {},
                                      step.set("stepDuration", durationMs));
    }
}

void Statistics2_Facebook::logAhaMoment() {
    logFacebookEvent("Aha Moment");
    logFacebookEvent("fb_mobile_tutorial_completion",
                     {{"fb_content_id", "aha-moment"}, {"fb_success", 1}});
}
