/*
 * Writes and reads the saved state of a started event. The keys must stay the same in both
 * methods, or statuses already saved lose their values.
 */
#include "app/events/merge_game_event.h"

#include "core/json/json.h"

JSONObject MergeEventStatus::toJSON() const {
    return {{"eventId", eventId},
            {"isActive", isActive},
            {"startTime", startTime},
            {"buyOutTime", buyOutTime},
            {"tasksPackageIndex", tasksPackageIndex},
            {"extendedEventDuration", extendedEventDuration}};
}

void MergeEventStatus::fromJSON(const JSONObject& json) {
    // The extension's length is assigned in either case, so nothing is left over from an earlier
    // status. Without its key it becomes 2 * 60 * 60 * 1000 = 7,200,000 ms, two hours.
    json.read("eventId", eventId)
        .read("isActive", isActive)
        .read("startTime", startTime)
        .read("buyOutTime", buyOutTime)
        .read("tasksPackageIndex", tasksPackageIndex);
    // Statuses saved before the length of an extension was kept lasted the default.
    extendedEventDuration = json.hasKey("extendedEventDuration")
                                ? json.getLong("extendedEventDuration")
                                : DEFAULT_EXTENSION_MS;
}
