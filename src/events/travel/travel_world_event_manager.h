#pragma once

#include "app/story/episode_task_id.h"
#include "catalog/merge_item_id.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "task_catalog/task.h"

#include <optional>
#include <vector>

struct MergeItem;

/// A map task of the main line that opens a travel event, and the generator that the event's
/// prizes stand for.
struct TravelWorldTask {
    bool operator==(const TravelWorldTask&) const = default;

    EpisodeTaskId taskId;
    std::string generatorGroupId;
};

/// Follows the main line for the map task that opens the travel events.
class TravelWorldEventManager : public Manager<TravelWorldEventManager> {
public:
    static const EpisodeTaskId& TASK_TO_START();

    void init() override;

    /// The first listed task that is active and not done in the main line; none without one.
    const IBehaviorSubjectReadonly<std::optional<TravelWorldTask>>& activeTask() const {
        return activeTask_;
    }
    static const std::vector<TravelWorldTask>& worldEventTasks();
    /// The task that opens them is done or active.
    bool isEventsUnlocked() const;
    /// A prize placeholder ("event-prize") gives the current task's generator, or else the last
    /// listed one; any other id gives its own item.
    const MergeItem* createItemFromPlaceholder(const MergeItemId& itemId) const;

    void onTasksChange(const MapTaskList& activeTasks);

private:
    BehaviorSubjectRepeat<std::optional<TravelWorldTask>> activeTask_{std::nullopt};
};
