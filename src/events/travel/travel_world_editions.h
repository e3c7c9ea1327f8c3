#pragma once

#include "catalog/merge_item_id.h"
#include "events/framework/extendable_event.h"
#include "events/travel/travel_world_event.h"
#include "task_catalog/level_tasks_builder.h"

/// The premiere's edition of the travel events, in Hollywood: three days, and a quarter of an hour
/// more for crystals once they are up.
class TravelWorldZovorozevEpisodeEventBase : public TravelWorldEventBase, public ExtendableEvent {
public:
    static constexpr char ID[] = "travel-world-hollywood";
    static constexpr int START_EVENT_CRYSTALS_PRICE = 150;
    static constexpr std::int64_t EVENT_DURATION_MS = 72LL * 60 * 60 * 1000;
    static constexpr std::int64_t EXTENSION_MS = 15LL * 60 * 1000;

    std::string eventId() const override { return ID; }
    std::string eventDisplayName() const override;
    IExtendableEvent* extendableExtension() override { return this; }
    LayoutTemplate eventButtonTemplate() const override;
    int startEventCrystalsPrice() const override { return START_EVENT_CRYSTALS_PRICE; }
    std::vector<std::string> getEventSales() const override { return {"TravelEventParisSale"}; }
    void startEventRoute(MergeRoutePlacement placement, CallbackVoid callback) override;
    void startNewEvent() override;
    std::int64_t eventDuration() const override { return EVENT_DURATION_MS; }
    std::vector<const TasksPackage*> tasksPackages() const override;

    // IExtendableEvent
    ExtensionMode extensionMode() const override { return ExtensionMode::Crystals; }
    /// Once per process, after the time has run out, unless it was extended.
    bool canExtend() const override;
    std::int64_t extendedEventDuration() const override { return extendedEventDuration_; }
    void setExtendedEventDuration(std::int64_t duration) { extendedEventDuration_ = duration; }
    /// From now, with as much unlimited energy.
    void extend() override;

protected:
    Ref<IMergeTableBuilder> createTableBuilder() override;

private:
    std::int64_t extendedEventDuration_ = EXTENSION_MS;
};

/// Once the second episode is done.
class TravelWorldZovorozevEventFactory final
    : public TravelWorldEventFactoryBase<TravelWorldZovorozevEpisodeEventBase> {
public:
    std::string eventId() const override { return TravelWorldZovorozevEpisodeEventBase::ID; }
    int priority() const override { return 0; }
    UnlockRequirements unlockRequirements() const override {
        return {.doneEpisodeId = "episode-2"};
    }
};

/// Seven by nine cells, with two blocked experience crowns at the foot of the board.
class TravelWorldZovorozevTableBuilder final : public TravelWorldTableBuilderBase {
public:
    static constexpr Size SIZE{7, 9, 1};

    using TravelWorldTableBuilderBase::TravelWorldTableBuilderBase;

    Ref<MergeTable> createTable() const override;
    const MergeSceneTheme& sceneTheme() const override;
    std::string eventId() const override { return TravelWorldZovorozevEpisodeEventBase::ID; }
    const MergeItem* bubbleReplacement() const override;
    MergeConsumableType sellType() const override;
};

/// The edition's board tasks: three chains that start again after their last task, in tickets.
/// The server reads their file too, for the tickets that a task may pay.
class ZovorozevTasksList : public LevelTasksBuilder<ZovorozevTasksList> {
public:
    static constexpr char TASKS_ID[] = "zodidavid-iveda-board-tasks";
    static constexpr char FILE[] = "board_tasks/travel_hollywood.json";

    ZovorozevTasksList() : LevelTasksBuilder(TASKS_ID) {}

private:
    void buildTasks() override;
};

/// What one task of the Paris edition may ask and give: each an alternative of items.
struct TravelTaskOptions {
    std::vector<std::vector<MergeItemId>> possibleRequirements;
    std::vector<std::vector<MergeItemId>> prizes;
    int itemsAmount = 1;
};

/// A chain of tasks, each an index into the complexity levels.
struct TravelTaskChain {
    std::vector<int> taskLevels;
};

struct TravelEventTasks {
    /// Stands for the generator of the current travel task.
    static constexpr char ID_PrizePlaceholder[] = "event-prize";

    std::vector<TravelTaskOptions> complexityLevels;
    std::vector<TravelTaskChain> chains;
};

namespace TravelEventTaskBuilder {
inline MergeItemId item(std::string groupId, int level) {
    return {std::move(groupId), level};
}
} // namespace TravelEventTaskBuilder

/// The task table of a Paris edition, which no edition reads yet.
namespace TravelWorldParisTasks {
TravelEventTasks getTasks();
} // namespace TravelWorldParisTasks
