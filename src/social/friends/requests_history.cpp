/*
 * Remembers when each request was last sent, holds back a repeat within the interval, and converts
 * that memory to and from JSON for storage.
 */
#include "social/friends/requests_history.h"

#include "core/json/json.h"
#include "framework/time/backend_time.h"

namespace {

/// A send counts while less than the interval has passed since it, and a send "later" than now
/// counts for nothing: the difference wraps around to a huge one.
bool hasExpired(std::int64_t sentMs, std::int64_t nowMs) {
    // With an interval of 43,200,000 ms, a difference of 43,199,999 still blocks and 43,200,000
    // does not; -1 becomes the largest unsigned value and so counts as expired.
    return static_cast<std::uint64_t>(nowMs - sentMs) >=
           static_cast<std::uint64_t>(RequestsHistory::REQUESTS_INTERVAL_MS);
}

std::int64_t nowMs() {
    return BackendTime::BackendNow().asBackendTime();
}

} // namespace

std::string RequestsHistory::getToken(const RequestData& request) {
    return request.requestType + "::" + request.recipientId;
}

void RequestsHistory::onRequestSent(const RequestData& request) {
    lastRequests[getToken(request)] = nowMs();
}

bool RequestsHistory::canSendRequest(const RequestData& request) const {
    const auto found = lastRequests.find(getToken(request));
    // A request never sent is treated as sent at time 0, long enough ago to be allowed.
    return hasExpired(found == lastRequests.end() ? 0 : found->second, nowMs());
}

JSONObject RequestsHistory::toJSON() const {
    const std::int64_t now = nowMs();
    JSONArray pairs;
    for (const auto& [token, sentMs] : lastRequests) {
        if (!hasExpired(sentMs, now)) {
            pairs.Add(JSONArray().Add(token).Add(sentMs));
        }
    }
    return {{"pairs", pairs}};
}

void RequestsHistory::fromJSON(const JSONObject& json) {
    lastRequests.clear();
    for (const JSONType& pair : json.get<JSONArray>("pairs")) {
        const auto* entry = std::get_if<JSONArray>(&pair.value());
        // Malformed pairs are skipped one by one, so the rest of the history still loads. A token
        // listed twice keeps its last time.
        if (!entry || entry->Count() < 2) {
            continue;
        }
        if (const std::optional<std::string> token = entry->getString(0); token) {
            lastRequests[*token] = entry->getLong(1);
        }
    }
}
