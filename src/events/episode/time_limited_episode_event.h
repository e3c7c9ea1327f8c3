#pragma once

#include "app/events/merge_game_event.h"
#include "app/scenes/task_controller_accessor.h"
#include "board/tables/table_builder.h"
#include "events/framework/merge_events_manager.h"
#include "framework/subjects/subject_context.h"
#include "platform/base/weak.h"

class MergeEventTaskController;
class MergeRules;
struct MergeItem;
struct MergeSceneTheme;
struct TasksPackage;
enum class MergeConsumableType;

/// An episode played for a limited time on a board of its own, the table "zodidavid-iveda", with
/// board tasks of its own and a line of map tasks. This is what every such episode has in common:
/// the saved status, the end time, a new run with a fresh board, the stop, and the board's builder
/// and task controller. An edition gives the content.
class TimeLimitedEpisodeEventBase : public IMergeGameEvent {
public:
    /// The id of the event's analytics info.
    static constexpr char EVENT_TYPE[] = "TimeLimitedEpisode";
    static constexpr char TABLE_ID[] = "zodidavid-iveda";
    /// The wallet balance that carries a bought extension, in hours.
    static constexpr char EXTEND_ZOVOROZEV_EVENT[] = "extendZovorozev";

    ~TimeLimitedEpisodeEventBase() override;

    /// Builds the board's builder and follows the extension balance, through `context`.
    void init(const SubjectContextRef& context);

    MergeEventType eventType() const override { return MergeEventType::ZodidavidIveda; }
    const ISubject<>& onEventFinished() const override { return onEventFinished_; }
    InGameEventInfo eventInfo() const override { return {EVENT_TYPE, eventId()}; }
    Ref<ITaskController> taskController() const override;
    const std::optional<MergeEventStatus>& eventStatus() const override { return eventStatus_; }
    void updateStatus(const MergeEventStatus& status) override;
    BackendTime getEventEndTime() const override;
    void startNewEvent() override;
    void stopEvent() override;
    std::vector<MergeOfferItem> generateFlashSaleItems() const override;
    bool canContinuePlaying() const override;
    void showEventHowToPlay(CallbackVoid onClose) override;

    /// Each edition's length of a run, in milliseconds.
    virtual std::int64_t eventDuration() const = 0;
    virtual std::vector<const TasksPackage*> tasksPackages() const = 0;

protected:
    virtual Ref<IMergeTableBuilder> createTableBuilder() = 0;
    /// The board that the event plays on.
    virtual std::string_view tableId() const { return TABLE_ID; }
    /// Saves the status as it now stands, in save-later mode.
    void saveStatus() const;
    MergeEventStatus& status() { return *eventStatus_; }
    /// Whether the status has been given to the event yet.
    bool hasStatus() const { return eventStatus_.has_value(); }

private:
    void refreshTableBuilder(bool force);
    void createTasksController();
    void resetBoardTasks() const;
    void resetBoard() const;
    /// Applies a bought extension once the status is known.
    void extendIfBought();

    SubjectContextRef context_;
    Ref<ManualSubjectContext> tasksContext_;
    Subject<> onEventFinished_;
    Ref<IMergeTableBuilder> tableBuilder_;
    Ref<MergeEventTaskController> eventTaskController_;
    std::optional<MergeEventStatus> eventStatus_;
};

/// Makes the events of the edition `T`.
template <class T>
class TimeLimitedEpisodeEventFactoryBase : public IMergeGameEventFactory {
public:
    Ref<IMergeGameEvent> getEvent(const SubjectContextRef& context) const override {
        const Ref<T> event = makeRef<T>();
        event->init(context);
        return event;
    }
};

/// The builder of an episode's board: its rules and its controller. The edition gives the table,
/// its look and what the board pays.
class TimeLimitedEpisodeTableBuilderBase : public BaseTableBuilder {
public:
    explicit TimeLimitedEpisodeTableBuilderBase(Ref<ITaskControllerAccessor> accessor)
        : accessor_(std::move(accessor)) {}

    std::vector<TableCloudInfo> createClouds() const override { return {}; }
    std::vector<TableStairsInfo> createStairs() const override { return {}; }
    Ref<IMergeTableController> createTableController(const std::string& tableId) override;

    virtual const MergeSceneTheme& sceneTheme() const = 0;
    /// The name in the board's event info.
    virtual std::string eventId() const = 0;
    /// What a bubble turns into.
    virtual const MergeItem* bubbleReplacement() const = 0;
    /// What selling an item pays.
    virtual MergeConsumableType sellType() const = 0;
    /// The id of the board's event info.
    virtual std::string eventType() const { return TimeLimitedEpisodeEventBase::EVENT_TYPE; }

private:
    Ref<MergeRules> createRules() const;

    Ref<ITaskControllerAccessor> accessor_;
};

/// Answers the event's task controller for as long as the event lives, without keeping it alive.
class EventTaskControllerAccessor final : public Object, public ITaskControllerAccessor {
public:
    explicit EventTaskControllerAccessor(IMergeGameEvent& event) : event_(&event) {}

    Ref<ITaskController> taskController() const override;

private:
    Weak<IMergeGameEvent> event_;
};
