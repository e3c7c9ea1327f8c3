/*
 * Saves and reads the backend's events, answers questions about their times, and keeps the current
 * one of each type. The time helpers take a pointer and accept null, so the result of a lookup can
 * be passed straight to them. Each update brings the manager's map in line with the list it is
 * given.
 */
#include "app/events/backend_events.h"

#include "platform/base/lists.h"
#include "platform/base/log.h"

// Leaves out an unset id, start or length. A default payload is an empty object rather than none,
// so "data" is still written for it.
JSONObject BackendEventData::toJSON() const {
    JSONObject json;
    if (id > 0) {
        json.set("id", id);
    }
    json.set("type", type);
    if (startDate.isTimeSet()) {
        json.set("startDate", startDate);
    }
    if (duration > 0) {
        json.set("duration", duration);
    }
    if (data) {
        json.set("data", *data);
    }
    return json;
}

// Read into a fresh object: since toJSON leaves out unset fields, a reused one would keep its old
// id or start.
void BackendEventData::fromJSON(const JSONObject& json) {
    json.readIfPresent("id", id)
        .readIfPresent("type", type)
        .readIfPresent("startDate", startDate)
        .readIfPresent("duration", duration)
        .readIfPresent("data", data);
}

int BackendEventDataExtensions::getEventId(const BackendEventData* event) {
    return event ? event->id : 0;
}

BackendTime BackendEventDataExtensions::getEndTime(const BackendEventData* event) {
    return event ? event->startDate + event->duration : BackendTime::Unknown;
}

bool BackendEventDataExtensions::isActive(const BackendEventData* event, BackendTime time) {
    if (!event || !BackendTime::isTimeValid()) {
        return false;
    }
    // With a start of 1000 and a duration of 500, the event is active from 1000 to 1499 and over
    // at 1500.
    return event->startDate <= time && time < getEndTime(event);
}

void BackendEventsManager::updateActiveEvents(
    const std::vector<std::optional<BackendEventData>>& events) {
    // The types seen in this list; whatever is stored but not noted here is erased below. An empty
    // list therefore clears everything.
    std::vector<std::string> noted;
    for (const std::optional<BackendEventData>& event : events) {
        if (!event) {
            continue;
        }
        if (event->type.empty()) {
            Log::warning("BackendEventData has no type");
            continue;
        }
        // A later event of the same type replaces an earlier one.
        activeEvents_.set(event->type, *event);
        noted.push_back(event->type);
    }
    // Loops over a copy of the types, so erasing from the map does not disturb the loop.
    for (const std::string& type : getActiveEventsTypes()) {
        if (!Lists::contains(noted, type)) {
            activeEvents_.erase(type);
        }
    }
}

const BackendEventData* BackendEventsManager::getActiveEventByType(const std::string& type) const {
    // The pointer leads into the manager's own map: do not keep it across an update, a clearing or
    // a relogin.
    return activeEvents_.find(type);
}

std::vector<std::string> BackendEventsManager::getActiveEventsTypes() const {
    std::vector<std::string> types;
    for (const auto& [type, event] : activeEvents_) {
        types.push_back(type);
    }
    return types;
}
