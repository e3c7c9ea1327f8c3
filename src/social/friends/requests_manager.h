#pragma once

#include "backend/friends/social_requests_data.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "social/friends/requests_history.h"

#include <vector>

class MergeItem;

/// The requests that friends exchange: asking for energy, sending it, and asking for friendship.
/// It sends them, one of a kind to a friend every twelve hours, publishes those that came in for
/// the friends pop-up and its counter, and accepts or declines them: an energy gift puts an energy
/// item on the main board, a plea for energy is answered with a gift, and a friend request makes
/// the two friends. A re-login drops it.
class RequestsManager : public Manager<RequestsManager> {
public:
    static constexpr std::string_view STORAGE_HISTORY_KEY = "requests.history";
    static constexpr std::string_view ASK_ENERGY = "ask-energy";
    static constexpr std::string_view SEND_ENERGY = "send-energy";
    static constexpr std::string_view FRIEND_REQUEST = "friend-request";

    /// Reads the history of the requests sent, in the background.
    void init() override;

    /// Nothing when the history holds it back. The built-in friend's never reach the backend.
    Task<void> sendRequest(RequestData requestData, bool sendImmediately);
    bool canSendRequest(const RequestData& requestData) const;
    /// Overlapping refreshes make one.
    Task<void> refreshPendingRequests();
    void rebuildRequestsList();
    std::vector<RequestInfo> getIncomingRequests() const { return pendingRequests_.value(); }
    /// An energy item for an energy gift, else null.
    static const MergeItem* getRequestPrize(const RequestInfo& request);
    static bool isRequestValid(const RequestInfo& request);
    /// Accepting all leaves the friend requests alone.
    static bool canAcceptWithAll(const RequestInfo& request);

    Task<bool> acceptRequest(RequestInfo request);
    Task<std::vector<RequestInfo>> acceptAllRequests();
    /// Those accepted, each granted once.
    Task<std::vector<RequestInfo>> acceptRequests(std::vector<RequestInfo> requests);
    /// Closes them on the backend, and then asks for the requests again.
    Task<bool> cancelRequest(RequestInfo request);
    Task<bool> cancelRequests(std::vector<RequestInfo> requests);
    void clearHistory();
    void saveHistory() const;

    const IBehaviorSubjectReadonly<std::vector<RequestInfo>>& pendingRequests() const {
        return pendingRequests_;
    }
    const IBehaviorSubjectReadonly<int>& unreadRequests() const { return unreadRequests_; }
    const RequestsHistory& history() const { return history_; }

private:
    Task<void> loadHistory();
    Task<bool> performRequestAction(RequestInfo request);
    /// The accepted requests that the backend no longer lists, after a close whose answer was lost.
    Task<std::vector<RequestInfo>> closedMeanwhile(std::vector<RequestInfo> accepted);
    static void grantPrizes(const std::vector<RequestInfo>& accepted);

    RequestsHistory history_;
    BehaviorSubjectRepeat<std::vector<RequestInfo>> pendingRequests_;
    BehaviorSubject<int> unreadRequests_{0};
    std::vector<RequestInfo> currentRequests_;
    bool refreshRequestsInProgress_ = false;
};
