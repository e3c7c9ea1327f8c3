/*
 * Turns the calls of the in-game analytics services into journal lines, each under its service's
 * name. That the installation has reported its origin is kept through `StandIns`, while the invite
 * label and the publisher kit's state are process-wide and end with the process. So the label has
 * to be set before the first `start`, and `initialize` has to come before any `logEvent` that
 * should be written.
 */
#include "platform/stand_ins/analytics_sdks.h"

#include "core/util/process_wide.h"
#include "platform/stand_ins/analytics_journal.h"
#include "platform/stand_ins/stand_ins.h"

namespace {

struct PublisherKitState {
    JSONObject playerValues;
    bool isInitialized = false;
};

} // namespace

namespace {

struct InstallLink {
    std::string clickLabel;
};

} // namespace

void AttributionSdk::start(const Config& config) {
    // `appToken` stays out of the line.
    AnalyticsJournal::write("adjust", "start",
                            {{"environment", config.isSandbox ? "sandbox" : "production"},
                             {"logLevel", config.isVerbose ? "verbose" : "info"}});
    if (!StandIns::load("attribution").getBool("isReported")) {
        // Saved before the callback runs, so a callback that calls `start` again does not get a
        // second report.
        StandIns::save("attribution", {{"isReported", true}});
        const std::string& clickLabel = processWide<InstallLink>().clickLabel;
        if (clickLabel.empty()) {
            config.onAttributionChanged({{"network", "Organic"}, {"trackerName", "Organic"}});
        } else {
            config.onAttributionChanged(
                {{"network", "Invite"}, {"trackerName", "Invite"}, {"clickLabel", clickLabel}});
        }
    }
}

void AttributionSdk::setInstallClickLabel(std::string clickLabel) {
    processWide<InstallLink>().clickLabel = std::move(clickLabel);
}

void AttributionSdk::trackEvent(const TrackedEvent& event) {
    JSONObject arguments{{"event", event.token}, {"revenue", event.revenue}};
    arguments.setIfAny("currency", event.currency).setIfAny("transactionId", event.transactionId);
    AnalyticsJournal::write("adjust", "trackEvent",
                            {{"arguments", arguments}, {"parameters", event.callbackParameters}});
}

void EngineAnalytics::setUserId(const std::string& userId) {
    AnalyticsJournal::write("engine", "setUserId", {{"arguments", JSONObject{{"userId", userId}}}});
}

void EngineAnalytics::customEvent(const std::string& name, const std::optional<JSONObject>& data) {
    AnalyticsJournal::write("engine", "customEvent",
                            {{"arguments", JSONObject{{"event", name}}}, {"parameters", data}});
}

void PublisherKit::initialize(const Settings& settings) {
    processWide<PublisherKitState>().isInitialized = true;
    // Goes into the journal and nowhere else: no event is passed on here. It is true with the
    // default settings, and false only when all three are off.
    const bool forwards = settings.forwardsToFirebase || settings.forwardsToGameAnalytics ||
                          settings.forwardsToDeltaDna;
    AnalyticsJournal::write("wren", "initialize",
                            {{"forwards", forwards}, {"debugger", settings.isDebuggerEnabled}});
}

void PublisherKit::setPlayerValue(const std::string& name, int value) {
    // Works before `initialize` too; the value then waits for the first event that is written.
    processWide<PublisherKitState>().playerValues.set(name, value);
}

void PublisherKit::logEvent(std::string_view kind, const JSONObject& parameters,
                            const JSONObject& additionalData) {
    const auto& kit = processWide<PublisherKitState>();
    // Events before `initialize` are dropped, not queued. A line holds the player values of its
    // own moment: with "playerLevel" at 4 for one event and set to 5 afterwards, that event's line
    // still says 4.
    if (kit.isInitialized) {
        AnalyticsJournal::write("wren", "logEvent",
                                {{"arguments", JSONObject{{"event", kind}}},
                                 {"parameters", parameters},
                                 {"player", kit.playerValues},
                                 {"additionalData", additionalData}});
    }
}
