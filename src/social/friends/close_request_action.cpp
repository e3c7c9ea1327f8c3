/*
 * Finds a request by its id in a linear search and erases it in place; the others keep their
 * order.
 */
#include "social/friends/close_request_action.h"

#include <algorithm>

void SocialPendingActionsUtils::deleteRequest(std::vector<RequestInfo>& requests,
                                              std::string_view requestId) {
    const auto found = std::ranges::find(requests, requestId, &RequestInfo::requestId);
    if (found != requests.end()) {
        requests.erase(found);
    }
}
