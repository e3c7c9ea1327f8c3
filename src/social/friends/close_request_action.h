#pragma once

#include "backend/friends/social_requests_data.h"
#include "backend/pending/pending_action.h"

#include <vector>

/// Closes a request to the player on the backend, with the player's next delivery. The record
/// itself does not change: the requests are not part of it.
class CloseRequestPendingAction final : public PendingAction {
public:
    explicit CloseRequestPendingAction(std::string requestId) : requestId_(std::move(requestId)) {}

    std::string_view actionId() const override { return "social.requests.close-request"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"requestId", requestId_}}; }
    void updatePlayer(Player&) override {}

private:
    std::string requestId_;
};

namespace SocialPendingActionsUtils {

/// Removes the first request of that id, if there is one.
void deleteRequest(std::vector<RequestInfo>& requests, std::string_view requestId);

} // namespace SocialPendingActionsUtils
