/*
 * Loads the player's friends, keeps the result in friends_ and decides who may be added or
 * removed. A reload runs in a fixed order: the network's friends fill socialFriends_, their ids go
 * to the backend, the returned players get their network accounts attached, then the pending
 * requests are refreshed and the friend ids stored. friendsReloadRequired_ asks for a reload, and
 * isReloadInProgress_ keeps a second one from running beside it. Whether a player can be added
 * depends on friends_ and on the history in RequestsManager, which in turn calls back here to
 * confirm friend requests and to reload.
 */
#include "analytics/analytics_manager.h"
#include "app/config/game_features.h"
#include "app/scenes/game_scene.h"
#include "backend/auth/api_auth.h"
#include "backend/friends/api_friends.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/loading/loading_task_v2.h"
#include "core/storage/secured_key_value.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "services/social/social.h"
#include "social/friends/friends_manager.h"
#include "social/friends/requests_manager.h"
#include "social/friends/super_friend_manager.h"

#include <algorithm>

namespace {

constexpr std::string_view SOCIAL_PROVIDER = "facebook";

FriendSocialId socialIdOf(const SocialFriend& social) {
    return {std::string(SOCIAL_PROVIDER), social.id};
}

} // namespace

bool FriendsManager::isFeatureEnabled() {
    return GameFeatures::friendFeature();
}

// Needs both the feature switch and the level; a player exactly at REQUIRED_PLAYER_LEVEL already
// passes.
bool FriendsManager::isFeatureActive() {
    return isFeatureEnabled() && LevelManager::currentLevel() >= REQUIRED_PLAYER_LEVEL;
}

Ref<ILoadingTaskV2> FriendsManager::getLoadFriendsInBackgroundTask() {
    return LoadingTaskV2::create("LoadFriends", [] {
        // The instance of the log-in that forked it, which a re-login may replace meanwhile.
        return FriendsManager::Instance().forceReloadFriends();
    });
}

Task<void> FriendsManager::loadSocialFriends() {
    if (!ApiAuth::Instance().isSocialLoggedIn()) {
        co_return;
    }
    co_await SocialFriends::Instance()->initFriendsAsync();
    for (const SocialFriend& social : SocialFriends::Instance()->gameFriends()) {
        // Keyed by provider and id, so a repeated load overwrites a friend's entry instead of
        // adding a second one.
        socialFriends_[socialIdOf(social).key()] = social;
    }
}

// Sends the ids gathered in socialFriends_, so loadSocialFriends has to finish first. With an
// empty map the request still goes out, just without ids.
Task<void> FriendsManager::loadGameFriends() {
    std::vector<FriendSocialId> socialIds;
    for (const auto& [key, social] : socialFriends_) {
        socialIds.push_back(socialIdOf(social));
    }
    const Ref<FriendsList> loaded = co_await ApiFriends::Instance().getFriends(socialIds);
    // Without an answer the previous list stays in use and areFriendsLoaded_ keeps its value.
    if (!loaded) {
        co_return;
    }
    friends_ = loaded;
    areFriendsLoaded_ = true;
    attachSocialAccounts();
}

// A friend through the network shows the network's photo in place of an avatar.
void FriendsManager::attachSocialAccounts() {
    for (const Ref<PlayerShort>& player : friends_->socialFriends) {
        if (!player->socialAccount && !player->socialId.empty()) {
            // The key has to be built with the same provider as in loadSocialFriends, or no entry
            // would match.
            const auto found = socialFriends_.find(
                FriendSocialId{std::string(SOCIAL_PROVIDER), player->socialId}.key());
            if (found != socialFriends_.end()) {
                player->socialAccount = found->second;
            }
        }
        if (player->socialAccount && !player->socialAccount->photo.empty()) {
            player->profile.photo = player->socialAccount->photo;
            player->profile.avatar = 0;
        }
    }
}

Task<void> FriendsManager::reloadFriends() {
    // Reads and clears the flag in one step: a call without a request does nothing, and a flag
    // raised by confirmFriendRequest during a reload stays set for a later call.
    if (!std::exchange(friendsReloadRequired_, false)) {
        co_return;
    }
    if (isReloadInProgress_) {
        // The one that runs answers this request too.
        const Ref<FriendsManager> self = this;
        // The Ref held by the lambda keeps this manager alive until the wait ends, even if another
        // instance takes its place.
        co_await waitUntil([self] { return !self->isReloadInProgress_; });
        co_return;
    }
    isReloadInProgress_ = true;
    try {
        co_await loadSocialFriends();
        co_await loadGameFriends();
        co_await RequestsManager::Instance().refreshPendingRequests();
        writeFriendsToStorage();
    } catch (...) {
        // Without this reset, later reloads would wait for one that has already ended.
        isReloadInProgress_ = false;
        throw;
    }
    isReloadInProgress_ = false;
}

Task<void> FriendsManager::forceReloadFriends() {
    friendsReloadRequired_ = true;
    co_await reloadFriends();
}

Task<void> FriendsManager::ensureFriendsLoaded() {
    // An empty set of random friends counts as not loaded, so the backend is asked again.
    if (areFriendsLoaded_ && !friends_->randomFriends.empty()) {
        co_return;
    }
    co_await forceReloadFriends();
}

void FriendsManager::writeFriendsToStorage() const {
    StorageFriends stored;
    for (const Ref<PlayerShort>& player : friends_->allFriends) {
        stored.friendIds.push_back(player->fullId);
    }
    SecuredKeyValue::writeAsyncLater(StorageFriends::STORAGE_KEY, stored);
}

Task<std::vector<std::string>> FriendsManager::readFriendsFromStorage() {
    const auto stored = co_await SecuredKeyValue::readAsync<StorageFriends>(
        std::string(StorageFriends::STORAGE_KEY));
    co_return stored ? stored->friendIds : std::vector<std::string>();
}

Ref<PlayerShort> FriendsManager::getRandomFriend() {
    const std::vector<Ref<PlayerShort>>& offered = friends_->randomFriends;
    if (offered.empty()) {
        return nullptr;
    }
    // The index is not reset by a reload, so it may lie beyond a shorter new list. With three
    // friends the calls return entries 0, 1, 2 and then 0 again.
    if (nextRandomFriend_ >= offered.size()) {
        nextRandomFriend_ = 0;
    }
    return offered[nextRandomFriend_++];
}

bool FriendsManager::isMe(const IPlayerShort& player) {
    const Ref<Player> me = Api::Instance().currentPlayer();
    return me && player.fullId == me->fullId;
}

bool FriendsManager::isSuperFriend(const IPlayerShort& player) {
    return SuperFriendManager::isEnabled() && SuperFriendManager::isSuperFriend(player.friendId());
}

bool FriendsManager::isPlayerValidToAddAsFriend(const IPlayerShort& player) const {
    if (player.simulated || isFbFriend(player) || isMe(player) || isSuperFriend(player) ||
        friends_->isFriend(player.fullId)) {
        return false;
    }
    // A friend request sent to this player less than twelve hours ago also makes the player
    // invalid.
    return RequestsManager::Instance().canSendRequest(
        {player.fullId, std::string(RequestsManager::FRIEND_REQUEST)});
}

// At MAX_FRIENDS - 1 one more friend may still be added, at MAX_FRIENDS none.
bool FriendsManager::canAddFriend(const IPlayerShort& player) const {
    return isPlayerValidToAddAsFriend(player) && getGameFriendsCount() < MAX_FRIENDS;
}

Task<void> FriendsManager::sendFriendRequest(Ref<IPlayerShort> player) {
    if (!canAddFriend(*player)) {
        co_return;
    }
    co_await RequestsManager::Instance().sendRequest(
        {player->fullId, std::string(RequestsManager::FRIEND_REQUEST)}, true);
    AnalyticsManager::Instance().logSocialEvent(SocialAnalyticsEvents::SendFriendRequest);
}

bool FriendsManager::canDeleteFriend(const IPlayerShort& player) const {
    return !isFbFriend(player) && !isMe(player) && friends_->isGameFriend(player.fullId);
}

Task<void> FriendsManager::deleteFriend(Ref<PlayerShort> player) {
    // The backend goes first: if its call throws, the local list and the stored ids stay as they
    // were.
    co_await ApiFriends::Instance().deleteFriend(player->fullId);
    friends_->removeFriend(player->fullId);
    writeFriendsToStorage();
}

Task<bool> FriendsManager::confirmFriendRequest(RequestInfo request) {
    // Checked before the backend is asked. The false result keeps the request out of those that
    // acceptRequests closes, so it can be accepted once there is room.
    if (getGameFriendsCount() >= MAX_FRIENDS) {
        GameScene::activeScene()->showToast(Translation::_("You have too many friends."));
        co_return false;
    }
    switch (co_await ApiFriends::Instance().confirmFriendRequest(request.requestId)) {
    case AddFriendStatus::Success:
        // Only marks the list as outdated. RequestsManager::acceptRequests calls reloadFriends
        // after its loop, so several accepted friends share one reload.
        friendsReloadRequired_ = true;
        Log::info("Friend added: {}", request.fromId);
        AnalyticsManager::Instance().logSocialEvent(SocialAnalyticsEvents::AcceptFriendRequest);
        AnalyticsManager::Instance().logFriendAccepted(
            {.id = request.fromId, .displayName = request.profile.nickname});
        writeFriendsToStorage();
        co_return true;
    case AddFriendStatus::TooManyFriends:
        GameScene::activeScene()->showToast(
            Translation::_("Can't accept request. The player has too many friends."));
        co_return false;
    case AddFriendStatus::Failed:
        Log::info("Failed: {}", request.fromId);
        co_return false;
    }
    // A status outside the three cases counts as not confirmed.
    co_return false;
}
