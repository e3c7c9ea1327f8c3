#pragma once

#include "app/events/merge_game_event.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject_context.h"
#include "platform/base/ordered.h"

#include <memory>

class Player;
enum class PendingActionMode;

/// Makes the objects of one board event.
class IMergeGameEventFactory {
public:
    virtual ~IMergeGameEventFactory() = default;

    virtual std::string eventId() const = 0;
    virtual MergeEventType eventType() const = 0;
    /// Milliseconds that must pass after the last event's end before this one may start.
    virtual std::int64_t minInterval() const = 0;
    virtual bool canStart() const = 0;
    /// Lower first.
    virtual int priority() const = 0;
    /// A new event, whose subscriptions end with the context.
    virtual Ref<IMergeGameEvent> getEvent(const SubjectContextRef& context) const = 0;
};

/// The registry of board events: it makes the events of the statuses in the player record,
/// chooses which may start next, starts and stops them and saves their statuses.
class MergeEventsManager : public Manager<MergeEventsManager> {
public:
    /// The factories of this build, in their order: only the first "Zodidavid Iveda" episode.
    static std::vector<std::unique_ptr<IMergeGameEventFactory>> registeredFactories();

    MergeEventsManager();
    ~MergeEventsManager() override;

    void init() override;
    void onRelogin() override;
    /// False until `init` has run.
    bool isReady() const { return isReady_; }
    /// For tests: these factories in place of the registered ones. Before `init`.
    void setFactories(std::vector<std::unique_ptr<IMergeGameEventFactory>> factories);

    const IMergeGameEventFactory* getFactory(std::string_view eventId) const;
    /// The cached event, or a new one if a factory makes it.
    Ref<IMergeGameEvent> getOrCreateEvent(const std::string& eventId);
    std::vector<std::string> getSupportedEvents() const;
    /// In the order of the cache.
    std::vector<Ref<IMergeGameEvent>> getActiveEvents() const;
    /// Also those without a status.
    std::vector<Ref<IMergeGameEvent>> getPastEvents() const;
    Ref<IMergeGameEvent> getActiveEvent(MergeEventType type) const;
    Ref<IMergeGameEvent> getPastEvent(MergeEventType type) const;
    bool isEventActive(std::string_view eventId) const;
    bool isEventActive(MergeEventType type) const;
    /// Whether an object of that id exists; it may never have been started.
    bool wasEverLaunched(std::string_view eventId) const;
    /// The latest end of all events; unset when there is none.
    BackendTime getLastEventTime() const;
    BackendTime getLastEventTime(std::string_view eventId) const;
    std::int64_t getMinTimeInterval(std::string_view eventId) const;
    /// The earliest time at which that event may start.
    BackendTime getTimeToNextEvent(std::string_view eventId) const;

    /// The factory of the event to start next. The waiting mode ignores the interval but needs a
    /// finished event.
    const IMergeGameEventFactory* chooseNextEvent(bool isWaitingMode) const;
    Ref<IMergeGameEvent> startNewEvent(const std::string& eventId);
    void stopEvent(const std::string& eventId);
    void stopEvent(const IMergeGameEvent& event) { stopEvent(event.eventId()); }
    /// Leaves the delivery to the caller.
    void stopAllEventsByType(MergeEventType type);
    void saveNewStatus(const MergeEventStatus& status, PendingActionMode mode) const;

    Subject<Ref<IMergeGameEvent>> signalOnEventStart;
    /// The board scene runs the event's route when it fires; nothing emits it yet.
    Subject<Ref<IMergeGameEvent>> signalOnEventTimeUp;
    Subject<Ref<IMergeGameEvent>> signalOnActiveEventFinish;
    /// Emitted by the event that was extended.
    Subject<Ref<IMergeGameEvent>> signalOnActiveEventExtend;

private:
    void onPlayerUpdated(const Player& player);
    void stopWithoutDelivery(const Ref<IMergeGameEvent>& event);

    std::vector<std::unique_ptr<IMergeGameEventFactory>> eventsFactories_;
    OrderedMap<std::string, const IMergeGameEventFactory*> factoriesDictionary_;
    OrderedMap<std::string, Ref<IMergeGameEvent>> eventsCache_;
    ManualSubjectContext context_;
    bool isReady_ = false;
};
