/*
 * Keeps one object per board event and drives it from the statuses in the player record. A player
 * update brings each status to its event, which is made by its factory on first need and then
 * cached; the queries for active, past and last events read that cache alone. Starting and
 * stopping change the event, queue its status for saving, signal listeners and then plan a single
 * delivery. `init` must run first, because lookups by id go through the dictionary that it fills.
 */
#include "events/framework/merge_events_manager.h"

#include "analytics/analytics_manager.h"
#include "app/events/event_window.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "core/util/u_random.h"
#include "events/episode/zodidavid_iveda_event.h"
#include "events/framework/player_merge_events.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"

#include <algorithm>

// A status in the player record whose id has no factory here is passed over by `onPlayerUpdated`,
// so its event gets no object.
std::vector<std::unique_ptr<IMergeGameEventFactory>> MergeEventsManager::registeredFactories() {
    std::vector<std::unique_ptr<IMergeGameEventFactory>> factories;
    factories.push_back(std::make_unique<ZodidavidIvedaFirstEpisodeEventFactory>());
    return factories;
}

MergeEventsManager::MergeEventsManager() : eventsFactories_(registeredFactories()) {}
MergeEventsManager::~MergeEventsManager() = default;

// The dictionary holds raw pointers into this vector. Replacing the factories after `init` would
// leave it pointing at destroyed ones.
void MergeEventsManager::setFactories(
    std::vector<std::unique_ptr<IMergeGameEventFactory>> factories) {
    eventsFactories_ = std::move(factories);
}

void MergeEventsManager::init() {
    // Filled before the subscription, since a player update looks up its factories here.
    for (const auto& factory : eventsFactories_) {
        factoriesDictionary_.set(factory->eventId(), factory.get());
    }
    Api::Instance().playerUpdate.subscribe(
        LocalApi::ManagersContext(),
        {this, [this](const Ref<Player>& player) { onPlayerUpdated(*player); }});
    isReady_ = true;
}

void MergeEventsManager::onRelogin() {
    // Ends the subscriptions of the events, which were given this context when they were made. The
    // manager's own subscription to player updates belongs to another context.
    context_.unsubscribeAll();
}

void MergeEventsManager::onPlayerUpdated(const Player& player) {
    // A copy: an event's handler may queue an action, which changes the record.
    const std::vector<MergeEventStatus> statuses = player.ongoingEvents.mergeEvents->currentEvents;
    for (const MergeEventStatus& status : statuses) {
        if (const Ref<IMergeGameEvent> event = getOrCreateEvent(status.eventId)) {
            event->updateStatus(status);
        }
    }
}

const IMergeGameEventFactory* MergeEventsManager::getFactory(std::string_view eventId) const {
    const auto* factory = factoriesDictionary_.find(std::string(eventId));
    return factory ? *factory : nullptr;
}

Ref<IMergeGameEvent> MergeEventsManager::getOrCreateEvent(const std::string& eventId) {
    // The same object must be returned each time: an event may keep state in memory alone, such as
    // whether its extension offer was shown.
    if (const Ref<IMergeGameEvent>* cached = eventsCache_.find(eventId)) {
        return *cached;
    }
    const IMergeGameEventFactory* factory = getFactory(eventId);
    if (!factory) {
        return nullptr;
    }
    Ref<IMergeGameEvent> event = factory->getEvent(&context_);
    // A null result is not cached, so the factory is asked again next time.
    if (event) {
        eventsCache_.set(eventId, event);
    }
    return event;
}

std::vector<std::string> MergeEventsManager::getSupportedEvents() const {
    std::vector<std::string> ids;
    for (const auto& factory : eventsFactories_) {
        ids.push_back(factory->eventId());
    }
    return ids;
}

std::vector<Ref<IMergeGameEvent>> MergeEventsManager::getActiveEvents() const {
    std::vector<Ref<IMergeGameEvent>> events;
    for (const auto& [id, event] : eventsCache_) {
        if (MergeEventsExtensions::isEventActive(*event)) {
            events.push_back(event);
        }
    }
    return events;
}

std::vector<Ref<IMergeGameEvent>> MergeEventsManager::getPastEvents() const {
    std::vector<Ref<IMergeGameEvent>> events;
    for (const auto& [id, event] : eventsCache_) {
        if (!MergeEventsExtensions::isEventActive(*event)) {
            events.push_back(event);
        }
    }
    return events;
}

namespace {

/// What was saved for later goes with the next delivery, which this plans.
void deliverSavedLater() {
    ApiPendingActions::Instance().sendFromBuffer();
    ApiPendingActions::Instance().sendToServerLater();
}

// The first match in the order of the list, or null.
Ref<IMergeGameEvent> firstOfType(const std::vector<Ref<IMergeGameEvent>>& events,
                                 MergeEventType type) {
    const auto* found =
        Lists::findIf(events, [type](const auto& event) { return event->eventType() == type; });
    return found ? *found : nullptr;
}

} // namespace

Ref<IMergeGameEvent> MergeEventsManager::getActiveEvent(MergeEventType type) const {
    return firstOfType(getActiveEvents(), type);
}

Ref<IMergeGameEvent> MergeEventsManager::getPastEvent(MergeEventType type) const {
    return firstOfType(getPastEvents(), type);
}

bool MergeEventsManager::isEventActive(std::string_view eventId) const {
    const std::vector<Ref<IMergeGameEvent>> active = getActiveEvents();
    return Lists::findIf(active, [eventId](const auto& event) {
               return event->eventId() == eventId;
           }) != nullptr;
}

bool MergeEventsManager::isEventActive(MergeEventType type) const {
    return getActiveEvent(type) != nullptr;
}

bool MergeEventsManager::wasEverLaunched(std::string_view eventId) const {
    return eventsCache_.contains(std::string(eventId));
}

BackendTime MergeEventsManager::getLastEventTime() const {
    BackendTime last;
    for (const auto& [id, event] : eventsCache_) {
        // Running events count too, so an end that lies in the future pushes the next start back
        // from there.
        last = std::max(last, event->getEventEndTime());
    }
    return last;
}

BackendTime MergeEventsManager::getLastEventTime(std::string_view eventId) const {
    const Ref<IMergeGameEvent>* event = eventsCache_.find(std::string(eventId));
    return event ? (*event)->getEventEndTime() : BackendTime();
}

std::int64_t MergeEventsManager::getMinTimeInterval(std::string_view eventId) const {
    const IMergeGameEventFactory* factory = getFactory(eventId);
    return factory ? factory->minInterval() : 0;
}

BackendTime MergeEventsManager::getTimeToNextEvent(std::string_view eventId) const {
    // Counts from the latest end of all events, not from that event's own. If this one ended on
    // day 10, another on day 12, and the interval is 7 days, the result is day 19. An unknown id
    // has an interval of 0 and gets the latest end itself.
    return getLastEventTime() + getMinTimeInterval(eventId);
}

const IMergeGameEventFactory* MergeEventsManager::chooseNextEvent(bool isWaitingMode) const {
    // Without a valid clock no interval can be judged. In waiting mode, any cached event that is
    // not active is enough to go on.
    if (!BackendTime::isTimeValid() || (isWaitingMode && getPastEvents().empty())) {
        return nullptr;
    }
    const BackendTime now = BackendTime::Now();
    const BackendTime last = getLastEventTime();
    std::vector<const IMergeGameEventFactory*> candidates;
    for (const auto& factory : eventsFactories_) {
        // Compares types, not ids, so one running edition also holds back the other editions of
        // its type.
        if (isEventActive(factory->eventType())) {
            continue;
        }
        // Strictly after the interval: its own last millisecond is still too soon.
        const bool isTimeForIt =
            isWaitingMode || EventWindow{last, factory->minInterval()}.isPastEnd(now);
        if (isTimeForIt && factory->canStart()) {
            candidates.push_back(factory.get());
        }
    }
    // Ties in both keys are broken by the shuffle.
    URandom::shuffleArray(candidates, Random::shared());
    // The event whose own last end is earliest goes first, and priority decides only between equal
    // ends. With ends at 100 and 200, the first wins even if its priority is 5 and the other's is
    // 0. The sort must be stable to keep the shuffled order of ties.
    std::ranges::stable_sort(candidates, [this](const auto* a, const auto* b) {
        const BackendTime endA = getLastEventTime(a->eventId());
        const BackendTime endB = getLastEventTime(b->eventId());
        return endA != endB ? endA < endB : a->priority() < b->priority();
    });
    return candidates.empty() ? nullptr : candidates.front();
}

Ref<IMergeGameEvent> MergeEventsManager::startNewEvent(const std::string& eventId) {
    const IMergeGameEventFactory* factory = getFactory(eventId);
    // Checked before the stops, so an unknown id leaves the running events alone.
    if (!factory) {
        return nullptr;
    }
    // Must come before the start, or the new event would be stopped with the others of its type.
    stopAllEventsByType(factory->eventType());
    const Ref<IMergeGameEvent> event = getOrCreateEvent(eventId);
    if (event) {
        event->startNewEvent();
        signalOnEventStart.emit(event);
        AnalyticsManager::Instance().logInGameEventStart(event->eventInfo());
    }
    // One delivery for everything queued above, including the statuses of the stopped events.
    deliverSavedLater();
    return event;
}

void MergeEventsManager::stopEvent(const std::string& eventId) {
    if (!isEventActive(eventId)) {
        return;
    }
    // An active event is always in the cache, so this lookup makes no new object.
    stopWithoutDelivery(getOrCreateEvent(eventId));
    deliverSavedLater();
}

void MergeEventsManager::stopAllEventsByType(MergeEventType type) {
    // Works on a list taken beforehand, so events that turn inactive on the way do not upset the
    // loop.
    for (const Ref<IMergeGameEvent>& event : getActiveEvents()) {
        if (event->eventType() == type) {
            stopWithoutDelivery(event);
        }
    }
}

void MergeEventsManager::stopWithoutDelivery(const Ref<IMergeGameEvent>& event) {
    // Runs before the status is copied, so that the copy holds whatever the event changed while
    // stopping. The event must have a status, or the dereference below is invalid.
    event->stopEvent();
    MergeEventStatus status = *event->eventStatus();
    status.isActive = false;
    // The record's copy changes at once, and the event hears of it through the player update.
    saveNewStatus(status, PendingActionMode::SaveLater);
    // Given to the event before the signal, so that listeners do not depend on the player update
    // having come.
    event->updateStatus(status);
    signalOnActiveEventFinish.emit(event);
}

void MergeEventsManager::saveNewStatus(const MergeEventStatus& status,
                                       PendingActionMode mode) const {
    ApiPendingActions::Instance().addAction(makeRef<MergeGameEventSetStatus>(status), mode);
}
