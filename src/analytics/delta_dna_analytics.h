#pragma once

#include "app/scenes/in_game_event_info.h"
#include "services/analytics/statistics_parameters.h"

struct AdjustAttribution;
struct MergeItem;
struct SinglePushInfo;

/// The sink of the events that say which live event they belong to.
namespace DeltaDnaAnalytics {

/// Reports attributions and opened notifications for as long as the managers live.
void init();

/// Adds "live_op" and "live_op_detail" when there is an event, unless told to skip them.
void logEvent(const std::string& name,
              StatisticsParameters parameters = StatisticsParameters::none(),
              const CurrentEvent& currentEvent = {}, bool skipDefaultParameters = false);
void logEventNoEvent(const std::string& name, const StatisticsParameters& parameters);
/// Also names the item: its group, its level as shown, and its name.
void logItemEvent(const std::string& name, const MergeItem& item, StatisticsParameters parameters,
                  const CurrentEvent& currentEvent);
void appendEventInfo(StatisticsParameters& parameters, const InGameEventInfo& eventInfo);

void logAdjustAttribution(const AdjustAttribution& attribution);
/// Once for each notification that the system has numbered.
void logPushOpen(const SinglePushInfo& push);

} // namespace DeltaDnaAnalytics
