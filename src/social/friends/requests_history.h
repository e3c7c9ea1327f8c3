#pragma once

#include "backend/friends/social_requests_data.h"

#include <cstdint>
#include <map>
#include <string>

class JSONObject;

/// When the player last sent each kind of request to each friend: one of a kind to the same friend
/// every twelve hours. Kept on the device, without the sends that no longer count.
struct RequestsHistory {
    static constexpr std::int64_t REQUESTS_INTERVAL_MS = 12 * 60 * 60 * 1000;

    static std::string getToken(const RequestData& request);

    void onRequestSent(const RequestData& request);
    /// Also when the last send lies in the future, as after the clock was set back.
    bool canSendRequest(const RequestData& request) const;
    void clear() { lastRequests.clear(); }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// Server milliseconds of the last send, by token.
    std::map<std::string, std::int64_t> lastRequests;
};
