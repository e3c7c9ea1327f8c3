/*
 * Stores the event statuses of the player record and the action that changes them. The action
 * applies its status to the local record by id and sends the same status as its parameters.
 */
#include "events/framework/player_merge_events.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

void PlayerMergeEvents::fromJSON(const JSONObject& json) {
    json.read("currentEvents", currentEvents);
}

// The pointer leads into the vector, so adding a status may invalidate it.
const MergeEventStatus* PlayerMergeEvents::getEventStatus(std::string_view eventId) const {
    if (eventId.empty()) {
        return nullptr;
    }
    for (const MergeEventStatus& status : currentEvents) {
        if (status.eventId == eventId) {
            return &status;
        }
    }
    return nullptr;
}

void PlayerMergeEvents::setEventStatus(std::string_view eventId, const MergeEventStatus& status) {
    if (eventId.empty()) {
        return;
    }
    // A known id keeps its place: with A and B stored, saving A leaves A, B, while saving C gives
    // A, B, C.
    for (MergeEventStatus& stored : currentEvents) {
        if (stored.eventId == eventId) {
            stored = status;
            return;
        }
    }
    currentEvents.push_back(status);
}

JSONObject MergeEventTaskInfo::toJSON() const {
    return {{"taskId", taskId},
            {"taskSequenceId", taskSequenceId},
            {"mergeItems", mergeItems},
            {"prizeItems", prizeItems}};
}

void MergeEventTaskInfo::fromJSON(const JSONObject& json) {
    json.read("taskId", taskId)
        .read("taskSequenceId", taskSequenceId)
        .read("mergeItems", mergeItems)
        .read("prizeItems", prizeItems);
}

JSONObject MergeGameEventSetStatus::getActionParams() const {
    return {{"status", status_}};
}

void MergeGameEventSetStatus::updatePlayer(Player& player) {
    player.ongoingEvents.mergeEvents->setEventStatus(status_.eventId, status_);
}

bool MergeGameEventSetStatus::shouldReplace(const PendingAction& old) const {
    const auto* save = dynamic_cast<const MergeGameEventSetStatus*>(&old);
    // Each action carries the whole status, so dropping the older save of the same event loses
    // nothing. The cast gives null for other kinds of action, which are never replaced.
    return save && save->status_.eventId == status_.eventId;
}

template class Section<PlayerMergeEvents>;
