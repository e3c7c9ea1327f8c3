/*
 * Writes and reads friend requests as JSON: an outgoing one goes both ways, while one from another
 * player is only read.
 */
#include "backend/friends/social_requests_data.h"

#include "core/json/json.h"

JSONObject RequestData::toJSON() const {
    return {{"recipientId", recipientId}, {"requestType", requestType}};
}

void RequestData::fromJSON(const JSONObject& json) {
    json.read("recipientId", recipientId).read("requestType", requestType);
}

void RequestInfo::fromJSON(const JSONObject& json) {
    json.read("requestId", requestId).read("fromId", fromId).read("requestDate", requestDate);
    json.read("profile", profile).read("requestType", requestType);
}
