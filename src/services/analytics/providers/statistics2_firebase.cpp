/*
 * Sends reports to Firebase by name through FirebaseAnalyticsProvider. The constructor sends
 * "init" before anything else, and the table gives reports their event names. Events then pass
 * from sendEvent to logFirebaseCustomEvent, which brings the name into one form.
 */
#include "services/analytics/providers/statistics2_firebase.h"

#include "platform/base/strings.h"
#include "services/analytics/analytics_channel.h"

namespace {

// These names still go through makeFirebaseId, so "Purchase Canceled" leaves as
// "purchase_canceled".
constexpr StatisticsEventName FIREBASE_EVENTS[] = {
    {StatisticsReport::LevelUp, "level_up"},
    {StatisticsReport::PaymentCancel, "Purchase Canceled"},
    {StatisticsReport::PaymentInitiated, "purchase_initiated"},
    {StatisticsReport::Payment, "purchase_finished"},
    {StatisticsReport::InnerPayment, "inner_purchase"},
    {StatisticsReport::FlowPoint, "flow_point"},
    {StatisticsReport::LevelWin, "level_win"},
    {StatisticsReport::LevelLose, "level_lose"},
    {StatisticsReport::FirstSessionStep, "first_session_step"},
    {StatisticsReport::Event},
    {StatisticsReport::FirstSessionCompleted, "first_session_completed"},
    {StatisticsReport::FirstSessionSkipped, "first_session_skipped"},
    {StatisticsReport::ServiceEvent, "service_event"},
    {StatisticsReport::AhaMoment, "aha_moment"},
};

std::string makeFirebaseId(const std::string& id) {
    // Each space becomes its own underscore, and other characters apart from capitals stay as they
    // are. "Level  Win" with two spaces gives "level__win".
    return Strings::replaceAll(Strings::toLower(id), " ", "_");
}

void logFirebaseCustomEvent(const std::string& name, const StatisticsParameters& parameters) {
    // Only the event's name is converted. The parameters are handed over with their keys
    // unchanged.
    FirebaseAnalyticsProvider.sendParcel("logEvent", JSONObject{{"event", makeFirebaseId(name)}},
                                         parameters);
}

} // namespace

Statistics2_Firebase::Statistics2_Firebase()
    : EventTableProvider(FIREBASE_EVENTS, {.withContext = true, .callersFirst = true}) {
    FirebaseAnalyticsProvider.sendParcel("init");
}

void Statistics2_Firebase::sendEvent(const std::string& name,
                                     const StatisticsParameters& parameters) {
    logFirebaseCustomEvent(name, parameters);
}

void Statistics2_Firebase::setUserData(const StatisticsUserData& data) {
    EventTableProvider::setUserData(data);
    // Only the first player id is sent by this provider. Later calls still update the base class,
    // but Firebase keeps hearing of the first player.
    if (!std::exchange(isPlayerIdSet_, true)) {
        FirebaseAnalyticsProvider.sendParcel("setUserId", JSONObject{{"userId", data.playerId}});
    }
}

void Statistics2_Firebase::setCustomValue(const std::string& key,
                                          const StatisticsParameters::Value& value) {
    // The key gets the same form as event names, so "Player Type" and "player_type" set the same
    // value. The value is sent as text whatever its type.
    FirebaseAnalyticsProvider.sendParcel(
        "setCustomValue", JSONObject{{"key", makeFirebaseId(key)}, {"value", value.toText()}});
}
