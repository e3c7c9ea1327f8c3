/*
 * Stores a decor id as JSON and reads it back; both methods must use the same keys.
 */
#include "app/story/decor_id.h"

#include "core/json/json.h"

JSONObject DecorId::toJSON() const {
    return {{"taskId", taskId}, {"serverId", serverId}, {"worldId", worldId}};
}

void DecorId::fromJSON(const JSONObject& json) {
    json.read("taskId", taskId).read("serverId", serverId).read("worldId", worldId);
}
