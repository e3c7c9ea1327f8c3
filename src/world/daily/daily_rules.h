#pragma once

#include "catalog/merge_item_id.h"
#include "catalog/merge_item_quantity.h"
#include "framework/time/backend_time.h"

/// What the daily features have in common.
namespace DailyRules {

/// Whether the game was launched that often on this device, and that many map tasks are done.
bool hasPlayerReached(int launches, int doneMapTasks);
bool isToday(BackendTime time);
/// The next local midnight; now, while server time is invalid.
BackendTime getTimeTillNextDay();
/// One of each, leaving out what the catalog lacks.
std::vector<MergeItemQuantity> oneOfEach(const std::vector<MergeItemId>& items);

} // namespace DailyRules
