#pragma once

#include "core/json/json.h"
#include "framework/patterns/manager.h"
#include "framework/time/backend_time.h"
#include "platform/base/ordered.h"

/// An event that the backend defines rather than the game's code: a type, a start, a length and a
/// payload of its own.
struct BackendEventData {
    JSONObject toJSON() const;
    /// Leaves a field alone when its key is missing.
    void fromJSON(const JSONObject& json);

    /// A payload read as a record of type `T`; none without one.
    template <class T>
    std::optional<T> extractData() const {
        return data ? std::optional(JSONObject::read<T>(*data)) : std::nullopt;
    }

    int id = 0;
    std::string type;
    BackendTime startDate;
    /// In milliseconds.
    std::int64_t duration = 0;
    std::optional<JSONObject> data = JSONObject();
};

namespace BackendEventDataExtensions {

int getEventId(const BackendEventData* event);
BackendTime getEndTime(const BackendEventData* event);
/// From its start up to, not including, its end; never while server time is invalid.
bool isActive(const BackendEventData* event, BackendTime time);

} // namespace BackendEventDataExtensions

/// The types that the backend's events may have; nothing reads them yet.
namespace BackendEventsTypes {
inline constexpr char BonusCollection[] = "bonus-collection-3";
inline constexpr char BirdTreeEvent[] = "bird-tree-event";
inline constexpr char MagicBallsEvent[] = "magic-balls-event";
} // namespace BackendEventsTypes

/// The active backend event of each type. Nothing fills it yet; the sales' debug page lists it.
class BackendEventsManager : public Singleton<BackendEventsManager> {
public:
    /// Keeps the last of each type, and forgets the types that the list lacks.
    void updateActiveEvents(const std::vector<std::optional<BackendEventData>>& events);
    void removeAllActiveEvents() { activeEvents_.clear(); }
    const BackendEventData* getActiveEventByType(const std::string& type) const;
    std::vector<std::string> getActiveEventsTypes() const;
    /// The next use starts empty.
    static void relogin() { removeInstance(); }

private:
    OrderedMap<std::string, BackendEventData> activeEvents_;
};
