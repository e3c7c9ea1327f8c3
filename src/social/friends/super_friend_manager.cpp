/*
 * Builds a friend that exists only on the device and runs the exchange of energy with it.
 * superFriendRequests_ holds the times of the last ask, send and gift, along with the one gift
 * that may be waiting; each change to it is handed to updateBackend. init has to run first: until
 * it creates superFriend_, the methods that try an exchange refuse. RequestsManager pulls the gift
 * into its list and reports back when it is accepted.
 */
#include "social/friends/super_friend_manager.h"

#include "app/config/game_features.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "backend/player/player.h"
#include "core/json/json.h"
#include "core/text/translation.h"
#include "economy/experience/experience_levels.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/strings.h"
#include "social/friends/friends_lesson.h"
#include "social/friends/requests_history.h"
#include "world/progress/player_worlds.h"

namespace {

constexpr int SUPER_FRIEND_AVATAR = 3;
constexpr std::string_view AVATAR_EPISODE_ID = "episode-avatar";

std::string playerId() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    return player ? player->fullId : "";
}

JSONObject superProfile() {
    return {{"nickname", LazyTranslation::_("Zedidudi")}, {"avatar", SUPER_FRIEND_AVATAR}};
}

} // namespace

// Reads pairs of task and server id: "12:3, 15:1, 7" gives (12, 3) and (15, 1), while 7 is skipped
// for lack of a second part. Parts after the second are ignored.
std::vector<CompletedTask> SuperPlayer::parseDecor(std::string_view list) {
    std::vector<CompletedTask> tasks;
    for (const std::string& item : Strings::split(list, ',')) {
        const std::vector<std::string> parts = Strings::split(item, ':');
        if (parts.size() < 2) {
            continue;
        }
        const auto taskId = Strings::parseLong(Strings::trim(parts[0]));
        const auto serverId = Strings::parseLong(Strings::trim(parts[1]));
        if (taskId && serverId) {
            tasks.push_back(
                {.taskId = static_cast<int>(*taskId), .serverId = static_cast<int>(*serverId)});
        }
    }
    return tasks;
}

// The built-in friend's nickname is kept as a translation key, so it is translated at display
// time.
std::string SuperFriendManager::displayName(const IPlayerShort& player) {
    return isSuperFriend(player.fullId) ? Translation::_(player.profile.nickname)
                                        : player.getFriendName();
}

SuperPlayer::SuperPlayer() {
    std::string decor = RemoteConfig::getString(RC_KEY, "superFriendDecor", "");
    // A blank remote value counts as unset, so the friend gets the default decor.
    if (Strings::trim(decor).empty()) {
        decor = DEFAULT_DECOR;
    }
    JSONArray tasks;
    for (const CompletedTask& task : parseDecor(decor)) {
        tasks.Add(JSONObject{{"taskId", task.taskId}, {"serverId", task.serverId}});
    }
    const JSONObject world{{"worldId", AVATAR_EPISODE_ID}, {"tasks", tasks}};
    // Filled through fromJSON, so the friend takes the same shape as a player read from JSON, here
    // at the highest level and with one decorated world.
    fromJSON({{"fullId", SUPER_FRIEND_ID},
              {"profile", superProfile()},
              {"worlds", JSONObject{{"worldsList", JSONArray().Add(world)}}},
              {"experienceInfo", JSONObject{{"level", ExperienceLevels::levelsCount}}}});
}

RequestInfo SuperPlayer::superFriendRequest() const {
    RequestInfo request;
    request.requestType = "send-energy";
    // The player's own id serves as both sender and request id; isSuperFriendRequest recognises
    // the gift by that sender.
    request.fromId = playerId();
    request.requestId = playerId();
    request.profile = profile;
    return request;
}

bool SuperFriendManager::isSuperFriendRequest(const RequestInfo& request) {
    // The check for an empty id matters when there is no current player: playerId() is then empty
    // and would equal an empty sender.
    return !request.fromId.empty() && request.fromId == playerId();
}

bool SuperFriendManager::isEnabled() {
    return GameFeatures::superFriendFeature();
}

void SuperFriendManager::init() {
    // With the feature off superFriend_ stays unset, and that alone turns off asking, sending and
    // gifts.
    if (!isEnabled()) {
        return;
    }
    superFriend_ = makeRef<SuperPlayer>();
    if (const Ref<MergePlayer> state = LocalApi::Instance().currentPlayer()) {
        superFriendRequests_ = *state->superFriendRequests;
    }
}

SuperFriendManager::RowParams SuperFriendManager::superFriendToShow() const {
    return {superFriend_,
            SuperFriendRequests::canSendRequest(superFriendRequests_.lastAskEnergyTime),
            SuperFriendRequests::canSendRequest(superFriendRequests_.lastSendEnergyTime)};
}

// Asking and sending have separate times, so asking for energy does not hold back sending it.
bool SuperFriendManager::tryToAskEnergyFromSuperFriend(const RequestData& requestData) {
    if (!superFriend_ || !isSuperFriend(requestData.recipientId) ||
        !SuperFriendRequests::canSendRequest(superFriendRequests_.lastAskEnergyTime)) {
        return false;
    }
    // The time is set before updateBackend, so the saved state already contains it.
    superFriendRequests_.lastAskEnergyTime = BackendTime::BackendNow();
    updateBackend();
    return true;
}

bool SuperFriendManager::tryToSendEnergyToSuperFriend(const RequestData& requestData) {
    if (!superFriend_ || !isSuperFriend(requestData.recipientId) ||
        !SuperFriendRequests::canSendRequest(superFriendRequests_.lastSendEnergyTime)) {
        return false;
    }
    superFriendRequests_.lastSendEnergyTime = BackendTime::BackendNow();
    updateBackend();
    return true;
}

void SuperFriendManager::tryToAddRequestFromSuperFriend(std::vector<RequestInfo>& requests) {
    if (superFriend_ && trySendEnergyBySuperFriend()) {
        requests.push_back(superFriend_->superFriendRequest());
    }
}

// True while a gift should be listed. The first call after the interval creates one, later calls
// find it still waiting, and after acceptance the answer is false until the interval has passed.
// Since the lesson comes first, no gift is created before it is finished.
bool SuperFriendManager::trySendEnergyBySuperFriend() {
    if (!superFriend_ || !Provided<IFriendsLesson>::get().isFinished()) {
        return false;
    }
    if (SuperFriendRequests::canSendRequest(superFriendRequests_.lastSuperFriendSendEnergyTime)) {
        sendEnergyFromSuperFriend(giftForPlayer());
        return true;
    }
    return superFriendRequests_.superFriendEnergyMassage.has_value();
}

void SuperFriendManager::sendEnergyFromSuperFriend(const RequestData& requestData) {
    if (!SuperFriendRequests::canSendRequest(superFriendRequests_.lastSuperFriendSendEnergyTime)) {
        return;
    }
    superFriendRequests_.lastSuperFriendSendEnergyTime = BackendTime::BackendNow();
    // There is room for one gift: a new one replaces a gift that was never accepted, so they do
    // not pile up.
    superFriendRequests_.superFriendEnergyMassage = requestData;
    updateBackend();
}

void SuperFriendManager::applySuperFriendSendEnergyRequests(
    const std::optional<RequestData>& requestData) {
    // Without a given request, the player's own gift is meant.
    const RequestData accepted = requestData.value_or(giftForPlayer());
    const std::optional<RequestData>& waiting = superFriendRequests_.superFriendEnergyMassage;
    // Compared by type and recipient. If nothing waits or the tokens differ, the state stays as it
    // is and no save is queued.
    if (waiting && RequestsHistory::getToken(*waiting) == RequestsHistory::getToken(accepted)) {
        superFriendRequests_.superFriendEnergyMassage.reset();
        updateBackend();
    }
}

RequestData SuperFriendManager::giftForPlayer() {
    return {playerId(), "send-energy"};
}

// Queues the whole state, not just the changed field, so callers must finish their changes first.
void SuperFriendManager::updateBackend() {
    ApiPendingActions::Instance().addAction(
        makeRef<SaveSuperFriendRequestsPendingAction>(superFriendRequests_));
}
