/*
 * Turns an action into the parcel that is stored and sent, and the parcel into JSON and back.
 */
#include "backend/pending/pending_action_parcel.h"

PendingActionParcel PendingActionParcel::create(const Ref<PendingAction>& action) {
    // The id is drawn first, since the parcel copies it. The data is taken once, here: a later
    // change of the action does not reach it.
    action->id = Guid::random();
    return {.actionType = std::string(action->actionId()),
            .actionTime = action->actionTime,
            .apiVersion = std::string(action->apiVersion()),
            .id = action->id,
            .data = action->getActionParams(),
            .action = action};
}

JSONObject PendingActionParcel::toJSON() const {
    return {{"actionType", actionType},
            {"time", actionTime},
            {"apiVersion", apiVersion},
            {"id", id},
            {"data", data}};
}

void PendingActionParcel::fromJSON(const JSONObject& json) {
    json.read("actionType", actionType).read("time", actionTime).read("apiVersion", apiVersion);
    json.read("id", id).read("data", data);
}
