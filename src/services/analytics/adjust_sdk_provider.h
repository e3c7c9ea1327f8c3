#pragma once

#include "framework/subjects/subject.h"
#include "services/analytics/adjust_attribution.h"

#include <optional>

class JSONObject;
class StatisticsParameters;
enum class AdjustMessage;

/// Drives the attribution service, which runs inside the game and not behind a plug-in.
namespace AdjustSdkProvider {

/// Nothing until the service has told; then every report, and the last to each new subscriber.
BehaviorSubjectRepeat<std::optional<AdjustAttribution>>& currentAttribution();

void sendMessage(AdjustMessage message, const JSONObject& arguments,
                 const StatisticsParameters& parameters);

} // namespace AdjustSdkProvider
