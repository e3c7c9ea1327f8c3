/*
 * Turns game happenings into named events with string parameters and passes them to Statistics2.
 * Once init has subscribed, an attribution or an opened notification that is present becomes an
 * event by itself, while other code calls logEvent directly. Only logEvent may add the fields of
 * the current live event; the attribution and push reports go through logEventNoEvent and go out
 * without them.
 */
#include "analytics/delta_dna_analytics.h"

#include "backend/player/local_api.h"
#include "platform/base/log.h"
#include "platform/base/ordered.h"
#include "services/analytics/adjust_sdk_provider.h"
#include "services/analytics/statistics2.h"
#include "services/notifications/push_notifications.h"

namespace {

// Held in memory and not stored, so a notification is reported once per process, not once per
// installation.
struct ReportedPushes {
    OrderedSet<std::string> systemIds;
};

// Leaves the key out altogether when the value is empty, so the event carries no blank fields.
void appendIfAny(StatisticsParameters& parameters, const char* key, const std::string& value) {
    if (!value.empty()) {
        parameters.setString(key, value);
    }
}

} // namespace

namespace DeltaDnaAnalytics {

void init() {
    AdjustSdkProvider::currentAttribution().subscribe(
        LocalApi::ManagersContext(), [](const std::optional<AdjustAttribution>& attribution) {
            if (attribution) {
                logAdjustAttribution(*attribution);
            }
        });
    PushNotifications::openedFromPush().subscribe(LocalApi::ManagersContext(),
                                                  [](const std::optional<SinglePushInfo>& push) {
                                                      if (push) {
                                                          logPushOpen(*push);
                                                      }
                                                  });
}

void logEvent(const std::string& name, StatisticsParameters parameters,
              const CurrentEvent& currentEvent, bool skipDefaultParameters) {
    // The parameters came in by value, so the added fields do not show up in the caller's own set.
    if (currentEvent && !skipDefaultParameters) {
        appendEventInfo(parameters, *currentEvent);
    }
    Statistics2::logEvent(name, parameters);
}

void logEventNoEvent(const std::string& name, const StatisticsParameters& parameters) {
    Statistics2::logEvent(name, parameters);
}

void appendEventInfo(StatisticsParameters& parameters, const InGameEventInfo& eventInfo) {
    parameters.setString("live_op", eventInfo.id).setString("live_op_detail", eventInfo.name);
}

void logAdjustAttribution(const AdjustAttribution& attribution) {
    StatisticsParameters parameters;
    // The network is sent twice, here as the acquisition channel and below under its own
    // attribution key.
    appendIfAny(parameters, "acquisitionChannel", attribution.network);
    appendIfAny(parameters, "adjAttrAdgroup", attribution.adgroup);
    appendIfAny(parameters, "adjAttrCampaign", attribution.campaign);
    appendIfAny(parameters, "adjAttrCreative", attribution.creative);
    appendIfAny(parameters, "adjAttrNetwork", attribution.network);
    appendIfAny(parameters, "adjAttrTrackerName", attribution.trackerName);
    appendIfAny(parameters, "adjAttrTrackerToken", attribution.trackerToken);
    logEventNoEvent("adjustAttribution", parameters);
}

void logPushOpen(const SinglePushInfo& push) {
    // The insert is both test and record: it gives false for an id that is already in the set. A
    // push without a system id cannot be recognised again, so each opening of it is reported.
    if (push.systemId && !processWide<ReportedPushes>().systemIds.insert(*push.systemId)) {
        Log::info("[DeltaDna] Push already reported {}", *push.systemId);
        return;
    }
    const std::string& category = push.pushId.pushCategory;
    StatisticsParameters parameters;
    appendIfAny(parameters, "notification_id", category);
    // Category "gift" with variant "b" is sent as "gift.b".
    appendIfAny(parameters, "notification_name", category + "." + push.text.variantId);
    logEventNoEvent("notification_open", parameters);
}

} // namespace DeltaDnaAnalytics
