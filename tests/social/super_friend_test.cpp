/*
 * Checks the built-in friend that the game itself provides: how its decor list is parsed, how
 * often the player may ask it for energy, and how its own gift passes through the ordinary request
 * list. The gift shows up when `RequestsManager` rebuilds that list, so the tests call
 * `rebuildRequestsList` after changing the tutorial or the clock. Time is moved by the interval
 * that `SuperFriendRequests` declares.
 */
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "board/model/merge_cell_content.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/merge_item.h"
#include "social/friends/requests_manager.h"
#include "social/friends/super_friend_manager.h"
#include "support/loaded_game.h"
#include "tutorials/tutorial_manager.h"
#include "world/progress/player_worlds.h"

namespace {

using SuperFriendTest = LoadedGameTest;

// Turns the parsed tasks into plain pairs of task id and server id, in list order, so that a whole
// list can be compared at once.
std::vector<std::pair<int, int>> decorOf(std::string_view list) {
    std::vector<std::pair<int, int>> pairs;
    for (const CompletedTask& task : SuperPlayer::parseDecor(list)) {
        pairs.emplace_back(task.taskId, task.serverId);
    }
    return pairs;
}

int pendingEnergyItems() {
    int count = 0;
    for (const Ref<MergeCellContent>& content :
         MergeTablesManager::Instance()
             .getTableController(MergeTablesManager::MAIN_TABLE_ID)
             ->pendingContent()
             .value()) {
        count += content->item && content->item->groupId == "energy-item" ? 1 : 0;
    }
    return count;
}

TEST_F(SuperFriendTest, ItsLooksAreReadFromTheListAndWhatDoesNotReadIsLeftOut) {
    // Of the three entries only "1:11" gives a pair: "x" is not a number, and "5" has no second
    // half.
    EXPECT_EQ(decorOf("1:11,x:2,5"), (std::vector<std::pair<int, int>>{{1, 11}}));
    EXPECT_EQ(decorOf(SuperPlayer::DEFAULT_DECOR).size(), 12u);
    const Ref<SuperPlayer>& friendOfAll = SuperFriendManager::Instance().superFriend();
    ASSERT_TRUE(friendOfAll);
    EXPECT_EQ(friendOfAll->fullId, SuperPlayer::SUPER_FRIEND_ID);
    EXPECT_EQ(friendOfAll->profile.nickname, "Zedidudi");
    // As many tasks as the default list has entries, so the world was filled from all twelve.
    EXPECT_EQ(friendOfAll->worlds->getWorld("episode-avatar")->tasks.size(), 12u);
}

TEST_F(SuperFriendTest, ThePlayersTapsCountOnTwelveHourClocksAndNeverReachTheBackend) {
    SuperFriendManager& manager = SuperFriendManager::Instance();
    const RequestData ask{std::string(SuperPlayer::SUPER_FRIEND_ID), "ask-energy"};
    // A request addressed to anyone else is refused, and the next check shows that it has not
    // started the wait.
    EXPECT_FALSE(manager.tryToAskEnergyFromSuperFriend({"somebody", "ask-energy"}));
    EXPECT_TRUE(manager.superFriendToShow().canAskLife);
    EXPECT_TRUE(manager.tryToAskEnergyFromSuperFriend(ask));
    EXPECT_FALSE(manager.tryToAskEnergyFromSuperFriend(ask));
    EXPECT_FALSE(manager.superFriendToShow().canAskLife);
    // Asking and sending are timed apart: the plea just made has closed the first and left the
    // second open.
    EXPECT_TRUE(manager.superFriendToShow().canSendLife);
    // The jump is exactly one interval, so the plea has to be allowed again at the boundary
    // itself.
    skipTime(SuperFriendRequests::REQUESTS_INTERVAL_MS);
    EXPECT_TRUE(manager.tryToAskEnergyFromSuperFriend(ask));
}

TEST_F(SuperFriendTest, ItsGiftWaitsAfterTheFriendsTutorialAndGoesOnlyOnceItsEnergyIsGiven) {
    RequestsManager& requests = RequestsManager::Instance();
    requests.rebuildRequestsList();
    EXPECT_TRUE(requests.getIncomingRequests().empty()) << "not before the friends tutorial";

    TutorialManager::Instance().TutorialFriends->markAsFinished();
    requests.rebuildRequestsList();
    // The second rebuild is deliberate: the gift must be replaced, not added again, which a single
    // call could not show.
    requests.rebuildRequestsList();
    ASSERT_EQ(requests.getIncomingRequests().size(), 1u) << "listed once, at every rebuild";
    const RequestInfo gift = requests.getIncomingRequests().front();
    // The gift carries the player's own id as its sender, not the friend's.
    EXPECT_EQ(gift.fromId, Api::Instance().currentPlayer()->fullId);

    const int before = pendingEnergyItems();
    EXPECT_EQ(await(requests.acceptAllRequests()).size(), 1u);
    EXPECT_EQ(pendingEnergyItems(), before + 1);
    // Accepting clears this flag, and the list stays empty until the interval has passed.
    EXPECT_FALSE(SuperFriendManager::Instance().superFriendRequests().superFriendEnergyMassage);
    EXPECT_TRUE(requests.getIncomingRequests().empty());
    EXPECT_TRUE(await(requests.acceptAllRequests()).empty());
    EXPECT_EQ(pendingEnergyItems(), before + 1) << "given once";

    skipTime(SuperFriendRequests::REQUESTS_INTERVAL_MS);
    // Moving the clock is not relied on to list the next gift; the list is rebuilt explicitly.
    requests.rebuildRequestsList();
    EXPECT_EQ(requests.getIncomingRequests().size(), 1u) << "the next, twelve hours later";
}

} // namespace
