#pragma once

#include "backend/friends/friends_list.h"
#include "backend/friends/social_requests_data.h"
#include "framework/patterns/manager.h"
#include "platform/base/task.h"

#include <optional>
#include <vector>

/// The backend's friends and requests. No call throws for a failure of the network or the
/// backend: the loading calls give nothing, the others false or `Failed`. Requests to send are
/// buffered, and a failed send keeps them for the next; the buffer outlives a re-login.
class ApiFriends : public Singleton<ApiFriends> {
public:
    Task<Ref<FriendsList>> getFriends(std::vector<FriendSocialId> socialFriends);
    Task<std::optional<std::vector<RequestInfo>>> getPendingRequests();
    /// True at once without `flush`, with nothing sent yet.
    Task<bool> sendRequest(RequestData data, bool flush);
    /// True when the buffer was empty or has been delivered.
    Task<bool> sendRequestsFromBuffer();
    Task<bool> deleteFriend(std::string friendId);
    /// Closes requests on the backend, accepted and declined alike.
    Task<bool> confirmRequests(std::vector<std::string> requestIds);
    /// Accepts a friend request, which makes the two friends.
    Task<AddFriendStatus> confirmFriendRequest(std::string requestId);

    const std::vector<RequestData>& requestsBuffer() const { return requestsBuffer_; }

private:
    std::vector<RequestData> requestsBuffer_;
};
