// The player's friends, the players offered to visit, and the requests that came in.

#include "backend/player/player_short.h"
#include "economy/experience/player_experience.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "social/friends/friends_manager.h"
#include "social/friends/requests_manager.h"
#include "social/friends/super_friend_manager.h"
#include "social/friends/ui/friend_visit_scene.h"

namespace {

// Used for friends and for players offered to visit alike. Whether energy can be asked for and
// whether it can be sent are two separate questions to the requests manager, and asking them sends
// nothing.
JSONArray describePlayers(const std::vector<Ref<PlayerShort>>& players) {
    const RequestsManager& requests = RequestsManager::Instance();
    JSONArray all;
    for (const Ref<PlayerShort>& player : players) {
        all.Add(JSONObject{
            {"id", player->fullId},
            {"name", player->getFriendName()},
            {"level", player->experienceInfo().level},
            {"canAsk",
             requests.canSendRequest({player->fullId, std::string(RequestsManager::ASK_ENERGY)})},
            {"canSend", requests.canSendRequest(
                            {player->fullId, std::string(RequestsManager::SEND_ENERGY)})}});
    }
    return all;
}

/// Asks players offered to visit to be friends, as their visits would, until the backend lists
/// that many friends.
void givenFriends(Driver& driver, const Phrase& phrase) {
    FriendsManager& friends = FriendsManager::Instance();
    const auto wanted = static_cast<std::size_t>(phrase.number(0));
    // The count is read again each round, because a request sent is no proof of a friend gained.
    // With enough friends already, nothing is sent.
    for (int round = 0; friends.gameFriends().size() < wanted; ++round) {
        // Rounds 0 to 10 may run, eleven in all; the check fails the run at the start of the
        // twelfth.
        if (round > 10) {
            Driver::fail("the backend offers too few players to befriend");
        }
        // A copy, because the game goes on during the awaits below and its own list may be
        // replaced meanwhile.
        const std::vector<Ref<PlayerShort>> offered = friends.friends().randomFriends;
        std::size_t asked = friends.gameFriends().size();
        for (const Ref<PlayerShort>& player : offered) {
            // Counting starts from the friends already there, so a round asks only for the
            // shortfall: with 2 friends and 4 wanted, `asked` passes at 2 and 3 and stops at 4,
            // after two requests.
            if (asked++ >= wanted) {
                break;
            }
            driver.await(friends.sendFriendRequest(player), "the friend request");
        }
        // Reloads once after the round's requests, so that the loop's condition sees what the
        // backend made of them.
        driver.await(friends.forceReloadFriends(), "the friends' reload");
    }
}

/// Asks every friend for energy, as their rows would.
void askAllForEnergy(Driver& driver, const Phrase&) {
    for (const Ref<PlayerShort>& player : FriendsManager::Instance().gameFriends()) {
        // Each request is awaited before the next is sent, so they go out one at a time.
        driver.await(RequestsManager::Instance().sendRequest(
                         {player->fullId, std::string(RequestsManager::ASK_ENERGY)}, true),
                     "the energy request");
    }
}

JSONObject describeFriends() {
    // Until the game is loaded the state is an empty object, and the managers below are not
    // touched.
    if (!GameState::isLoaded()) {
        return {};
    }
    const FriendsManager& friends = FriendsManager::Instance();
    JSONArray requests;
    for (const RequestInfo& request : RequestsManager::Instance().getIncomingRequests()) {
        requests.Add(JSONObject{
            {"id", request.requestId}, {"from", request.fromId}, {"type", request.requestType}});
    }
    const SuperFriendManager& superFriend = SuperFriendManager::Instance();
    JSONObject state{{"loaded", friends.areFriendsLoaded()},
                     {"friends", describePlayers(friends.gameFriends())},
                     {"randomFriends", describePlayers(friends.friends().randomFriends)},
                     {"requests", requests},
                     {"unread", RequestsManager::Instance().unreadRequests().value()},
                     {"superFriendGift",
                      superFriend.superFriendRequests().superFriendEnergyMassage.has_value()}};
    // The cast gives null for another scene and for no scene alike; `visitLayout` is then left out
    // altogether, not set to null.
    if (const auto* visit = dynamic_cast<FriendVisitScene*>(GameScene::activeScene())) {
        state.set("visitLayout", enumName(visit->friendsLayout()));
    }
    return state;
}

const StateKey FRIENDS{"friends", describeFriends};
const Command GIVEN_FRIENDS{"given N friends", givenFriends};
const Command ASK_ALL{"ask every friend for energy", askAllForEnergy};

} // namespace
