#pragma once

#include "core/json/json.h"
#include "platform/base/callback.h"

#include <optional>
#include <string>

// The stand-ins for the analytics services that run inside the game and not behind a plug-in. All
// of them write to the `AnalyticsJournal`.

/// Tells where an installation came from, and counts its milestones.
namespace AttributionSdk {

struct Config {
    std::string appToken;
    bool isSandbox = false;
    bool isVerbose = false;
    /// Hears {"network", "campaign", "adgroup", "creative", "trackerName", "trackerToken",
    /// "clickLabel"}, or what is known of them.
    Callback<void(const JSONObject&)> onAttributionChanged;
};

struct TrackedEvent {
    std::string token;
    JSONObject callbackParameters;
    std::optional<double> revenue;
    std::string currency;
    std::string transactionId;
};

/// Every installation is organic, which is reported at its first start, unless it was opened
/// from an invite link.
void start(const Config& config);
/// The new installation came from a link with that label, such as an inviter's display id. An
/// installation that has reported where it came from ignores it.
void setInstallClickLabel(std::string clickLabel);
void trackEvent(const TrackedEvent& event);

} // namespace AttributionSdk

/// The engine's own analytics.
namespace EngineAnalytics {

void setUserId(const std::string& userId);
void customEvent(const std::string& name, const std::optional<JSONObject>& data = {});

} // namespace EngineAnalytics

/// The publisher's analytics kit.
namespace PublisherKit {

struct Settings {
    /// The services to which the kit passes its events on by itself.
    bool forwardsToFirebase = true;
    bool forwardsToGameAnalytics = true;
    bool forwardsToDeltaDna = true;
    /// Off, it logs only errors.
    bool isDebuggerEnabled = false;
};

void initialize(const Settings& settings);
/// A value that goes with every later event, such as "playerLevel".
void setPlayerValue(const std::string& name, int value);
/// `kind` is one of the kit's events, such as "missionStarted".
void logEvent(std::string_view kind, const JSONObject& parameters,
              const JSONObject& additionalData);

} // namespace PublisherKit
