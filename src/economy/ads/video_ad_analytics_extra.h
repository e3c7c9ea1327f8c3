#pragma once

#include "app/scenes/in_game_event_info.h"
#include "economy/rewards/transaction_benefit.h"
#include "services/analytics/wren_records.h"

/// What the game attaches to an ad for its own analytics.
struct VideoAdAnalyticsExtra {
    CurrentEvent currentEvent;
    std::optional<TransactionBenefit> benefit;
    std::optional<WrenReward> analyticsReward;
};
