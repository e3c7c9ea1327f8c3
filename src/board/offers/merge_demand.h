#pragma once

#include <string>
#include <vector>

#include "catalog/merge_item.h"
#include "platform/base/callback.h"
#include "platform/base/ordered.h"

class ITaskController;

/// Whose needs a demand sums up: the main board tasks', or the tournament task's.
enum class DemandType { MainTask, SecondaryTask };

/// Where a demanded item may be offered. The values combine.
enum class DemandMode { None = 0, AllowAdvertising = 1, AllowBubble = 2 };

constexpr DemandMode operator|(DemandMode a, DemandMode b) {
    return static_cast<DemandMode>(static_cast<int>(a) | static_cast<int>(b));
}

/// How much of one item the tasks still need, as it is or to merge upwards.
struct MergeItemDemand {
    const MergeItem* item = nullptr;
    int demand = 0;
    /// 0 for an item that a task asks for itself.
    int levelsTillRequiredForTask = -1;
    DemandMode demandMode = DemandMode::None;
};

struct MergeGroupDemand {
    OrderedMap<const MergeItem*, MergeItemDemand> itemDemands;
    /// The highest level among its demanded items that stands on the board.
    int maxLevelInPossession = 0;
};

/// What a controller's active board tasks still need. An item that is on the board in full keeps
/// an entry, with a demand of 0, and so do its lower levels.
struct MergeDemand {
    OrderedMap<std::string, MergeGroupDemand> groupDemands;
    float maxTaskRequirementRarity = 0;

    static MergeDemand getCurrentDemand(const ITaskController& controller, DemandType type);

    /// Those that pass and that allow all that `mode` asks for.
    std::vector<MergeItemDemand> getItems(const Callback<bool(const MergeItemDemand&)>& condition,
                                          DemandMode mode) const;
};
