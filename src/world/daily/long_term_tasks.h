#pragma once

#include "app/story/episode_task_id.h"
#include "catalog/merge_item_id.h"

#include <optional>

/// A map task of the main line that, while it is on offer, has the daily tasks pay another prize.
struct LongTermTask {
    EpisodeTaskId taskId;
    MergeItemId taskPrize;
};

namespace LongTermTaskManager {
/// The first that is active and not done.
std::optional<LongTermTask> getCurrentLongTermTask();
std::optional<MergeItemId> getTaskPrize();
} // namespace LongTermTaskManager
