/*
 * Sends requests to friends, publishes the incoming ones and carries out their acceptance. A
 * refresh puts the backend's supported requests into currentRequests_, and rebuildRequestsList
 * publishes a sorted copy of them, joined by the built-in friend's gift. Accepting first performs
 * each request's action, then closes the requests on the backend, and only then grants prizes.
 * history_ limits what may be sent and is saved after each change made by a send or a clear.
 */
#include "social/friends/requests_manager.h"

#include "analytics/analytics_manager.h"
#include "backend/friends/api_friends.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/items_list.h"
#include "core/json/json.h"
#include "core/storage/secured_key_value.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "social/friends/friends_manager.h"
#include "social/friends/super_friend_manager.h"

#include <algorithm>

namespace {

constexpr std::string_view ENERGY_ITEM_GROUP = "energy-item";

bool isSupported(const RequestInfo& request) {
    return request.requestType == RequestsManager::ASK_ENERGY ||
           request.requestType == RequestsManager::SEND_ENERGY ||
           request.requestType == RequestsManager::FRIEND_REQUEST;
}

/// The built-in friend's gift carries the player's own id.
bool isSuperFriendGift(const RequestInfo& request) {
    const Ref<Player> player = Api::Instance().currentPlayer();
    return player && request.requestType == RequestsManager::SEND_ENERGY &&
           request.fromId == player->fullId;
}

std::vector<std::string> idsOf(const std::vector<RequestInfo>& requests) {
    std::vector<std::string> ids;
    for (const RequestInfo& request : requests) {
        ids.push_back(request.requestId);
    }
    return ids;
}

} // namespace

void RequestsManager::init() {
    loadHistory();
}

Task<void> RequestsManager::loadHistory() {
    // With nothing stored, history_ keeps what this start has collected.
    if (auto stored = co_await SecuredKeyValue::readAsync<RequestsHistory>(
            std::string(STORAGE_HISTORY_KEY))) {
        // Sends made meanwhile are those of this start, later than any stored.
        for (auto& [token, sentMs] : history_.lastRequests) {
            stored->lastRequests[token] = sentMs;
        }
        history_ = std::move(*stored);
    }
}

bool RequestsManager::canSendRequest(const RequestData& requestData) const {
    return history_.canSendRequest(requestData);
}

Task<void> RequestsManager::sendRequest(RequestData requestData, bool sendImmediately) {
    if (!canSendRequest(requestData)) {
        co_return;
    }
    // Counted as it leaves: a second tap meanwhile sends nothing more, and the server's time is
    // still valid, as it need not be once the answer comes.
    history_.onRequestSent(requestData);
    AnalyticsManager::Instance().logFriendRequestSend({.id = requestData.recipientId},
                                                      requestData.requestType);
    saveHistory();
    // The built-in friend lives on the device alone.
    if (!SuperFriendManager::isSuperFriend(requestData.recipientId)) {
        co_await ApiFriends::Instance().sendRequest(requestData, sendImmediately);
    }
}

Task<void> RequestsManager::refreshPendingRequests() {
    // The late caller returns after the running refresh has ended, whether that one succeeded or
    // not.
    if (refreshRequestsInProgress_) {
        const Ref<RequestsManager> self = this;
        co_await waitUntil([self] { return !self->refreshRequestsInProgress_; });
        co_return;
    }
    refreshRequestsInProgress_ = true;
    std::optional<std::vector<RequestInfo>> listed;
    try {
        listed = co_await ApiFriends::Instance().getPendingRequests();
    } catch (...) {
        // The flag has to fall before the exception leaves, or later refreshes would wait forever.
        refreshRequestsInProgress_ = false;
        throw;
    }
    // Without an answer the lists published before stay as they are.
    if (!listed) {
        Log::warning("Request refresh failed");
        refreshRequestsInProgress_ = false;
        co_return;
    }
    std::vector<RequestInfo> unsupported;
    currentRequests_.clear();
    for (RequestInfo& request : *listed) {
        (isSupported(request) ? currentRequests_ : unsupported).push_back(std::move(request));
    }
    rebuildRequestsList();
    // Must be cleared before cancelRequests, which calls refreshPendingRequests again; with the
    // flag still set, that inner call would wait for this one to end.
    refreshRequestsInProgress_ = false;
    if (!unsupported.empty()) {
        // Requests of an unknown type are closed on the backend, so they are not left pending
        // there.
        co_await cancelRequests(std::move(unsupported));
    }
}

void RequestsManager::rebuildRequestsList() {
    // Works on a copy: the built-in friend's gift is added anew at each rebuild and never enters
    // currentRequests_, which holds only what the backend listed.
    std::vector<RequestInfo> ordered = currentRequests_;
    SuperFriendManager::Instance().tryToAddRequestFromSuperFriend(ordered);
    std::ranges::stable_sort(ordered, {}, [](const RequestInfo& request) {
        return request.requestDate.asBackendTime();
    });
    // Counted before the move, which may leave the vector empty.
    const int count = static_cast<int>(ordered.size());
    pendingRequests_.setValue(std::move(ordered));
    unreadRequests_.setValue(count);
}

const MergeItem* RequestsManager::getRequestPrize(const RequestInfo& request) {
    return request.requestType == SEND_ENERGY ? ItemsList::Instance().getItem(ENERGY_ITEM_GROUP, 0)
                                              : nullptr;
}

bool RequestsManager::isRequestValid(const RequestInfo& request) {
    return isSupported(request);
}

bool RequestsManager::canAcceptWithAll(const RequestInfo& request) {
    return request.requestType != FRIEND_REQUEST;
}

Task<bool> RequestsManager::acceptRequest(RequestInfo request) {
    co_return !(co_await acceptRequests({std::move(request)})).empty();
}

Task<std::vector<RequestInfo>> RequestsManager::acceptAllRequests() {
    std::vector<RequestInfo> all = getIncomingRequests();
    // Friend requests stay in the list, to be accepted one by one.
    std::erase_if(all, [](const RequestInfo& request) { return !canAcceptWithAll(request); });
    co_return co_await acceptRequests(std::move(all));
}

Task<std::vector<RequestInfo>> RequestsManager::acceptRequests(std::vector<RequestInfo> requests) {
    if (requests.empty()) {
        co_return {};
    }
    std::vector<RequestInfo> accepted;
    for (RequestInfo& request : requests) {
        // The action gets its own copy, so the request is still whole when it is moved into the
        // accepted ones. A request whose action fails is neither closed nor granted.
        if (co_await performRequestAction(request)) {
            accepted.push_back(std::move(request));
        }
    }
    // Energy gifts sent in answer to pleas went out with sendImmediately false, so the buffer is
    // flushed here, before the pleas are closed.
    co_await ApiFriends::Instance().sendRequestsFromBuffer();
    if (!co_await cancelRequests(accepted)) {
        // The backend may have closed them though its answer was lost: what it no longer lists
        // is granted now, and the rest stays to be accepted again.
        accepted = co_await closedMeanwhile(std::move(accepted));
        if (accepted.empty()) {
            co_return {};
        }
    }
    // Prizes wait until the requests are closed; granted earlier, a request that stayed open could
    // be accepted and paid again.
    grantPrizes(accepted);
    // The built-in friend's gift goes only once its energy has been given.
    for (const RequestInfo& request : accepted) {
        if (isSuperFriendGift(request)) {
            SuperFriendManager::Instance().applySuperFriendSendEnergyRequests(std::nullopt);
        }
    }
    // The refresh inside cancelRequests rebuilt the list while the built-in friend's gift was
    // still waiting, so another rebuild is needed to take it out.
    rebuildRequestsList();
    // Reloads only if friendsReloadRequired_ is set, as it is after a confirmed friend request;
    // energy requests alone cause no reload.
    co_await FriendsManager::Instance().reloadFriends();
    co_return accepted;
}

Task<std::vector<RequestInfo>> RequestsManager::closedMeanwhile(std::vector<RequestInfo> accepted) {
    const auto listed = co_await ApiFriends::Instance().getPendingRequests();
    // If the backend cannot be asked either, nothing is known to be closed, so nothing is granted.
    if (!listed) {
        co_return {};
    }
    const std::vector<std::string> open = idsOf(*listed);
    // With A, B and C accepted and B still listed, A and C are returned for granting while B stays
    // open.
    std::erase_if(accepted, [&](const RequestInfo& request) {
        return std::ranges::find(open, request.requestId) != open.end();
    });
    // What is granted now leaves the list, so that it cannot be accepted twice.
    std::erase_if(currentRequests_, [&](const RequestInfo& request) {
        return std::ranges::find(open, request.requestId) == open.end();
    });
    rebuildRequestsList();
    co_return accepted;
}

// Adds one item per gift, so three accepted gifts put three entries in a single call to the board.
void RequestsManager::grantPrizes(const std::vector<RequestInfo>& accepted) {
    IMergeTableController::Quantities items;
    for (const RequestInfo& request : accepted) {
        if (const MergeItem* prize = getRequestPrize(request)) {
            items.push_back(ItemsList::getItemQuantity(*prize, 1));
        }
    }
    if (items.empty()) {
        return;
    }
    if (const auto board =
            MergeTablesManager::Instance().getTableController(MergeTablesManager::MAIN_TABLE_ID)) {
        board->addItemsToTable(items, true);
    }
}

Task<bool> RequestsManager::performRequestAction(RequestInfo request) {
    if (request.requestType == ASK_ENERGY) {
        // The history may hold this gift back if one went to the same friend within twelve hours;
        // the plea counts as answered all the same.
        co_await sendRequest({request.fromId, std::string(SEND_ENERGY)}, false);
        co_return true;
    }
    if (request.requestType == FRIEND_REQUEST) {
        co_return co_await FriendsManager::Instance().confirmFriendRequest(request);
    }
    // An energy gift needs no action here, since acceptRequests grants its prize after the close.
    co_return true;
}

Task<bool> RequestsManager::cancelRequest(RequestInfo request) {
    co_return co_await cancelRequests({std::move(request)});
}

// Accepted and declined requests are closed through the same backend call; what sets them apart is
// the work acceptRequests does around it. An empty list succeeds without contacting the backend.
Task<bool> RequestsManager::cancelRequests(std::vector<RequestInfo> requests) {
    if (requests.empty()) {
        co_return true;
    }
    if (!co_await ApiFriends::Instance().confirmRequests(idsOf(requests))) {
        co_return false;
    }
    co_await refreshPendingRequests();
    co_return true;
}

void RequestsManager::clearHistory() {
    history_.clear();
    saveHistory();
}

void RequestsManager::saveHistory() const {
    SecuredKeyValue::writeAsyncLater(STORAGE_HISTORY_KEY, history_);
}
