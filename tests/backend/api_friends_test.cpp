/*
 * Runs the friends client against a local server and checks how buffered requests, friend lists
 * and confirmations behave. The fixture starts the server, opens the storage and logs in, so a
 * test begins with a player who has no friends yet. The send test switches the connectivity to
 * make a request fail and then looks at the buffer and at the server's list. The last test needs
 * no reply and feeds a list straight from JSON.
 */
#include "app/config/game_config.h"
#include "backend/auth/api_loading.h"
#include "backend/auth/api_user_id.h"
#include "backend/friends/api_friends.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "backend/transport/api_v2.h"
#include "core/json/json.h"
#include "core/loading/loading_task.h"
#include "core/storage/secured_key_value.h"
#include "framework/time/backend_time_manager.h"
#include "platform/device/data_folder.h"
#include "platform/device/http.h"
#include "server/local_server.h"
#include "support/game_test.h"

#include <algorithm>

namespace {

/// The game's friends client against the real server, whose bots take friend requests at once.
class ApiFriendsTest : public GameTest {
protected:
    // The order matters: the address is known once the server runs, the storage is opened before
    // the pending actions are loaded, and the log-in comes last because it uses all of them.
    ApiFriendsTest() {
        backend.emplace(folder.path() + "/server", server::LocalServer::ANY_PORT);
        GameConfig::setBackendUrl(backend->url());
        BackendTimeManager::start();
        SecuredKeyValue::init(ApiUserId::getUserDeviceId());
        await(ApiPendingActions::Instance().init());
        ApiV2::Instance().init();
        await(LoadingTasksExtensions::executeTask(
            LoadingTaskV2::create("log in", ApiLoading::performApiAuth)));
    }

    static ApiFriends& api() { return ApiFriends::Instance(); }

    // A failed request gives the same empty vector as a player without friends, so an empty result
    // alone does not prove that the server was reached.
    std::vector<std::string> gameFriendIds() {
        std::vector<std::string> ids;
        if (const Ref<FriendsList> list = await(api().getFriends({}))) {
            for (const Ref<PlayerShort>& each : list->gameFriends) {
                ids.push_back(each->fullId);
            }
        }
        return ids;
    }

    // Declared before the backend and so destroyed after it, as the server keeps its files in this
    // folder.
    TemporaryDataFolder folder;
    std::optional<server::LocalServer> backend;
};

TEST_F(ApiFriendsTest, AFailedSendKeepsItsRequestsForTheNextAfterThoseBufferedMeanwhile) {
    EXPECT_TRUE(await(api().sendRequestsFromBuffer())) << "an empty buffer needs no call";
    // With false the request is just put in the buffer; with true the buffer is sent at once.
    EXPECT_TRUE(await(api().sendRequest({"bot-01", "friend-request"}, false)));
    EXPECT_TRUE(gameFriendIds().empty()) << "nothing left without a flush";

    Http::setConnectivity(Http::Connectivity::Offline);
    EXPECT_FALSE(await(api().sendRequest({"bot-02", "friend-request"}, true)));
    // The failed send has put bot-02 back next to bot-01, which was still waiting.
    ASSERT_EQ(api().requestsBuffer().size(), 2u);
    Http::setConnectivity(Http::Connectivity::Online);

    // This one send carries three requests, the two kept ones included.
    EXPECT_TRUE(await(api().sendRequest({"bot-03", "friend-request"}, true)));
    EXPECT_TRUE(api().requestsBuffer().empty());
    std::vector<std::string> friends = gameFriendIds();
    std::ranges::sort(friends);
    EXPECT_EQ(friends, (std::vector<std::string>{"bot-01", "bot-02", "bot-03"}));

    EXPECT_TRUE(await(api().deleteFriend("bot-02")));
    EXPECT_EQ(gameFriendIds().size(), 2u);
}

TEST_F(ApiFriendsTest, RandomPlayersAreOfferedAndRequestsThatTheServerLacksAreAnsweredAsSuch) {
    const Ref<FriendsList> list = await(api().getFriends({}));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->randomFriends.size(), 10u);
    EXPECT_TRUE(list->allFriends.empty());

    const auto requests = await(api().getPendingRequests());
    // Tells a failed call, which gives nothing, from an empty list.
    ASSERT_TRUE(requests);
    EXPECT_TRUE(requests->empty());
    EXPECT_TRUE(await(api().confirmRequests({"a-gift-of-the-house"})));
    EXPECT_EQ(await(api().confirmFriendRequest("nobody's")), AddFriendStatus::Failed);
}

TEST_F(ApiFriendsTest, APlayerIsListedOnceFirstAsASocialFriendAndNeverThemselves) {
    const std::string me = Api::Instance().currentPlayer()->fullId;
    const auto shortOf = [](const std::string& id) { return JSONObject{{"fullId", id}}; };
    FriendsList list;
    // Duplicates go by rank, social before game before random. Of the game friends, ann is dropped
    // as a social friend and the player as themselves, which leaves bo; bo is then dropped from
    // the random ones, which leaves cy. The entry with a blank id is skipped, so allFriends holds
    // ann and bo.
    list.fromJSON(JSONObject{
        {"socialFriends", JSONArray().Add(shortOf("ann")).Add(shortOf(""))},
        {"gameFriends", JSONArray().Add(shortOf("ann")).Add(shortOf("bo")).Add(shortOf(me))},
        {"randomFriends", JSONArray().Add(shortOf("bo")).Add(shortOf("cy"))}});
    ASSERT_EQ(list.socialFriends.size(), 1u);
    ASSERT_EQ(list.gameFriends.size(), 1u);
    EXPECT_EQ(list.gameFriends[0]->fullId, "bo");
    EXPECT_EQ(list.allFriends.size(), 2u);
    ASSERT_EQ(list.randomFriends.size(), 1u);
    EXPECT_EQ(list.randomFriends[0]->fullId, "cy");
    EXPECT_TRUE(list.isFriend("ann"));
    EXPECT_FALSE(list.isGameFriend("ann"));

    list.removeFriend("bo");
    EXPECT_FALSE(list.isFriend("bo"));
    // Removing bo does not bring back the random entry that was dropped while the list was read.
    EXPECT_EQ(list.randomFriends.size(), 1u);
}

} // namespace
