/*
 * Wraps the backend's calls for friends and turns an unsuccessful reply into null, an empty
 * optional, false or `Failed`. Requests to send take a detour through `requestsBuffer_`:
 * `sendRequest` appends to it, and `sendRequestsFromBuffer` posts the whole buffer as one batch
 * and puts it back on failure. The other calls go straight to the backend and keep nothing here.
 */
#include "backend/friends/api_friends.h"

#include "backend/transport/api_v2.h"
#include "core/json/json.h"

namespace {

JSONArray toArray(const std::vector<RequestData>& requests) {
    JSONArray array;
    for (const RequestData& request : requests) {
        array.Add(request.toJSON());
    }
    return array;
}

} // namespace

// Null means that the call failed; a player without friends gets a list that is there but empty.
// An empty `socialFriends` is still sent, as an empty array.
Task<Ref<FriendsList>> ApiFriends::getFriends(std::vector<FriendSocialId> socialFriends) {
    JSONArray ids;
    for (const FriendSocialId& id : socialFriends) {
        ids.Add(id.toJSON());
    }
    const BackendResponse reply = co_await ApiV2::Instance().makeRequest(
        "/api/friends/get-friends/", {{"socialFriends", ids}});
    if (!reply.success) {
        co_return nullptr;
    }
    auto list = makeRef<FriendsList>();
    list->fromJSON(reply.data.get<JSONObject>("friendsList"));
    co_return list;
}

// No value means a failed call, an empty vector a successful one without requests.
Task<std::optional<std::vector<RequestInfo>>> ApiFriends::getPendingRequests() {
    const BackendResponse reply =
        co_await ApiV2::Instance().makeRequest("/api/friends/get-requests/", JSONObject());
    if (!reply.success) {
        co_return std::nullopt;
    }
    co_return reply.data.readArray<RequestInfo>("requests");
}

// A flush sends all that is buffered, not just `data`: two requests added without it and a third
// with it go out as one batch of three, and the result speaks for all three.
Task<bool> ApiFriends::sendRequest(RequestData data, bool flush) {
    requestsBuffer_.push_back(std::move(data));
    if (!flush) {
        co_return true;
    }
    co_return co_await sendRequestsFromBuffer();
}

Task<bool> ApiFriends::sendRequestsFromBuffer() {
    if (requestsBuffer_.empty()) {
        co_return true;
    }
    // What is buffered during the call waits for the next one.
    std::vector<RequestData> sent = std::exchange(requestsBuffer_, {});
    const BackendResponse reply = co_await ApiV2::Instance().makeRequest(
        "/api/friends/send-request/", {{"requests", toArray(sent)}});
    if (reply.success) {
        co_return true;
    }
    // Inserted, not assigned, to keep what was buffered during the call. If A and B fail while C
    // is added, the buffer becomes C, A, B.
    requestsBuffer_.insert(requestsBuffer_.end(), sent.begin(), sent.end());
    co_return false;
}

Task<bool> ApiFriends::deleteFriend(std::string friendId) {
    const BackendResponse reply = co_await ApiV2::Instance().makeRequest(
        "/api/friends/delete-friend/", {{"friendId", friendId}});
    co_return reply.success;
}

Task<bool> ApiFriends::confirmRequests(std::vector<std::string> requestIds) {
    const BackendResponse reply = co_await ApiV2::Instance().makeRequest(
        "/api/friends/confirm-requests/", {{"requestIds", requestIds}});
    co_return reply.success;
}

Task<AddFriendStatus> ApiFriends::confirmFriendRequest(std::string requestId) {
    const BackendResponse reply = co_await ApiV2::Instance().makeRequest(
        "/api/friends/confirm-friend-request/", {{"requestId", requestId}});
    if (!reply.success) {
        co_return AddFriendStatus::Failed;
    }
    // A successful reply can still turn the friend down. One that sets neither flag gives
    // `Failed`, which the caller cannot tell from a failed call.
    if (reply.data.getBool("friendAdded")) {
        co_return AddFriendStatus::Success;
    }
    co_return reply.data.getBool("tooManyFriends") ? AddFriendStatus::TooManyFriends
                                                   : AddFriendStatus::Failed;
}
