/*
 * Turns the game's reports into messages for the AppsFlyer bridge, and offers invite links and
 * cross-promotion through static calls. Messages leave by send, which also echoes them to the log
 * in debug mode. Reports that the configuration can switch off pass through sendNonVital first.
 * The static calls work on the process-wide reference that the constructor sets, and until a
 * provider has been made they send nothing.
 */
#include "services/analytics/providers/statistics2_apps_flyer.h"

#include "core/util/process_wide.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/weak.h"
#include "services/bridge/sdk_callbacks.h"

namespace {

Weak<Statistics2_AppsFlyer>& lastInstance() {
    return processWide<Weak<Statistics2_AppsFlyer>>();
}

} // namespace

Statistics2_AppsFlyer::Statistics2_AppsFlyer(Config config) : config_(std::move(config)) {
    JSONObject arguments{{"appToken", config_.appToken},
                         {"isDebug", config_.isDebug ? 1 : 0},
                         {"appId", config_.appId}};
    // Reads config_ and not the parameter, which has been moved from. Init goes out before
    // lastInstance is set, so the static calls cannot reach this provider ahead of it.
    send(AppsFlyerMessage::Init, arguments.setIfAny("inviteTemplate", config_.inviteTemplate));
    lastInstance() = this;
}

void Statistics2_AppsFlyer::logDirectEvent(const std::string& name,
                                           const StatisticsParameters& parameters) {
    if (lastInstance()) {
        lastInstance()->send(AppsFlyerMessage::Event, {{"event", name}}, parameters);
    }
}

void Statistics2_AppsFlyer::getInviteLink(const std::string& channel, const std::string& campaign,
                                          UrlCallback callback) {
    // Without a provider or a template the callback hears nullopt at once, before this method
    // returns.
    if (!lastInstance() || lastInstance()->config_.inviteTemplate.empty()) {
        return callback(std::nullopt);
    }
    // Registered before the message is sent, because the message carries the id. The lambda keeps
    // its own copy of callback, as the reply may come after this method has returned.
    const int id = SdkCallbacks::registerCallback([callback](const SdkParcel& reply) {
        // A reply without arguments and one without a url both give an empty text, which the
        // caller hears as nullopt.
        const std::string url = reply.arguments.value_or(JSONObject()).getString("url", "");
        Log::info("Receive AppsFlyer url: {}", url);
        callback(url.empty() ? std::nullopt : std::optional(url));
    });
    lastInstance()->send(AppsFlyerMessage::CreateInviteLink,
                         {{"callback", id}, {"channel", channel}, {"campaign", campaign}});
}

bool Statistics2_AppsFlyer::isCrossPromoSupported() {
    return static_cast<bool>(lastInstance());
}

bool Statistics2_AppsFlyer::openCrossPromoPackage(const std::string& campaign,
                                                  const std::string& appStoreId,
                                                  const std::string& androidPackage) {
    if (!isCrossPromoSupported()) {
        return false;
    }
    lastInstance()->send(
        AppsFlyerMessage::OpenCrossPromo,
        {{"iosPackage", appStoreId}, {"androidPackage", androidPackage}, {"campaign", campaign}});
    // True means that the request was sent, not that a store page was opened.
    return true;
}

void Statistics2_AppsFlyer::send(AppsFlyerMessage message, const JSONObject& arguments,
                                 const StatisticsParameters& parameters) const {
    AppsFlyerProvider.sendMessage(message, arguments, parameters);
    if (config_.isDebug) {
        Log::info("AppsFlyer: {} {}/{}", enumName(message),
                  AnalyticsUtilities::describeArguments(arguments), parameters.convertToString());
    }
}

void Statistics2_AppsFlyer::sendNonVital(AppsFlyerMessage message, const JSONObject& arguments,
                                         const StatisticsParameters& parameters) const {
    if (!config_.disableNonVitalEvents) {
        send(message, arguments, parameters);
    }
}

void Statistics2_AppsFlyer::logLevelUp(int newLevel) {
    sendNonVital(AppsFlyerMessage::LevelUp, {{"level", newLevel}});
}

void Statistics2_AppsFlyer::logRealMoneyPayment(const RealMoneyReport& payment) {
    // A payment without a price is dropped before its transaction id is asked for.
    if (!payment.price) {
        return;
    }
    send(AppsFlyerMessage::RealPayment, {{"event", "Purchase"},
                                         {"transaction", payment.requireStoreTransactionId()},
                                         {"category", payment.category},
                                         {"price", payment.price->amount.toFloat()},
                                         {"productId", payment.productId},
                                         {"currency", payment.price->currency}});
}

void Statistics2_AppsFlyer::logInnerMoneyPayment(const InnerMoneyReport& payment) {
    sendNonVital(AppsFlyerMessage::InAppPurchase, payment.describe().toJsonObject());
}

void Statistics2_AppsFlyer::logFirstSessionStep(int stepId, const std::string& stepName,
                                                std::int64_t) {
    sendNonVital(AppsFlyerMessage::Event, {{"event", "Tutorial"}},
                 {{"Step", stepId}, {"Status", "finish"}, {"Name", stepName}});
}

void Statistics2_AppsFlyer::logEvent(const std::string& name,
                                     const StatisticsParameters& parameters) {
    // With events {"win"} and renameEvents {"lose": "fail"}, "win" leaves as "win", "lose" as
    // "fail", and "draw" is dropped. A name in both lists takes the new one. This uses send, so
    // disableNonVitalEvents does not hold these events back.
    if (config_.renameEvents.contains(name) || Lists::contains(config_.events, name)) {
        send(AppsFlyerMessage::Event, {{"event", config_.renameEvents.valueOr(name, name)}},
             parameters);
    }
}

void Statistics2_AppsFlyer::logAhaMoment() {
    sendNonVital(AppsFlyerMessage::TutorialCompleted, {});
}
