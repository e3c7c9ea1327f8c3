/*
 * Checks the decor rules of the avatar from the bottom up: first the requirements table, then the
 * record of unlocked decors that were already shown, and last the manager, the task line and the
 * chooser's list on a loaded game. All of them are keyed by a task of the avatar episode plus a
 * decor's server id, and avatarTask builds the first half. The manager's answers depend on the
 * player's level, so its tests call reachLevel before they ask. A decor's availability then
 * follows from its row in the table, from what is owned and from what was recorded as shown.
 */
#include "avatar/avatar_decor_items.h"
#include "avatar/avatar_decor_requirements.h"
#include "avatar/player_avatar_manager.h"
#include "avatar/shown_unlocked_decors_state.h"
#include "backend/pending/api_pending_actions.h"
#include "core/json/json.h"
#include "platform/base/lists.h"
#include "support/loaded_game.h"
#include "world/content/episode_info.h"
#include "world/content/ser_task.h"
#include "world/lines/world_task_controller.h"

namespace {

using AvatarDecorItemsRequirements::getDecorItemRequirements;

// The full id of number 13 reads "episode-avatar.t13", the form in which the JSON test below
// expects it.
const EpisodeTaskId avatarTask(int number) {
    return {"episode-avatar", number};
}

TEST(AvatarDecorRequirementsTest, ALookupFindsTheFirstRowOfItsOwnTaskOnly) {
    struct Case {
        int task;
        int serverId;
        int level;
        const char* episode;
    };
    // Server id 13 stands under tasks 10, 8, 11 and 7 with four different demands, so a lookup by
    // server id alone would fail here. A row asks either for a level or for a finished episode;
    // the other field is then 0 or empty.
    for (const Case& row :
         {Case{2, 57, 0, "episode-2"}, Case{2, 58, 13, ""}, Case{10, 13, 6, ""}, Case{8, 13, 9, ""},
          Case{11, 13, 10, ""}, Case{15, 30, 12, ""}, Case{7, 13, 0, "episode-2"}}) {
        SCOPED_TRACE(avatarTask(row.task).fullId() + " decor " + std::to_string(row.serverId));
        const AvatarDecorItemRequirements* found = getDecorItemRequirements(row.task, row.serverId);
        // Stops the test on a null row, which the next lines would dereference.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->taskId, row.task);
        EXPECT_EQ(found->playerLevel, row.level);
        EXPECT_EQ(found->doneEpisodeId, row.episode);
    }
    // A pair without a row gives null, which means that nothing is demanded: decor 15 of task 13
    // is Normal in the availability test below.
    EXPECT_FALSE(getDecorItemRequirements(13, 15)) << "the tour's free earrings";
    EXPECT_FALSE(getDecorItemRequirements(6, 13)) << "the tour's hairstyle";
    EXPECT_FALSE(getDecorItemRequirements(3, 11)) << "a task without rows";
    // Pins the size of the table, so a row added or dropped on purpose has to change this number
    // too.
    EXPECT_EQ(AvatarDecorItemsRequirements::avatarItemsRequirements().size(), 29U);
}

TEST(ShownUnlockedDecorsStateTest, EntriesAreKeptByTheWholeTaskIdAndSurviveTheirJson) {
    ShownUnlockedDecorsState state;
    EXPECT_FALSE(state.isDecorChecked(avatarTask(13), 16));
    state.addDecorState(avatarTask(13), 16);
    state.addDecorState(avatarTask(13), 17);
    state.addDecorState(avatarTask(1), 16);
    // Three additions make two entries, since 16 and 17 share task 13.
    ASSERT_EQ(state.shownTaskDecors.size(), 2U);

    const JSONObject json = state.toJSON();
    EXPECT_NE(json.ToString().find(R"("taskId":"episode-avatar.t13")"), std::string::npos)
        << json.ToString();
    // Goes through the text and not just the object, so that parsing is covered as well.
    const auto read = JSONObject::read<ShownUnlockedDecorsState>(JSONObject(json.ToString()));
    EXPECT_EQ(read.shownTaskDecors[0].serverIds, (std::vector<int>{16, 17}));
    EXPECT_TRUE(read.isDecorChecked(avatarTask(1), 16));
    EXPECT_FALSE(read.isDecorChecked(avatarTask(1), 17));
    EXPECT_FALSE(read.isDecorChecked(avatarTask(11), 16)) << "t1 is no prefix match";
    // An object without the field reads as an empty state, not as a failure.
    EXPECT_TRUE(JSONObject::read<ShownUnlockedDecorsState>(JSONObject()).shownTaskDecors.empty());
}

class PlayerAvatarManagerTest : public LoadedGameTest {
protected:
    static PlayerAvatarManager& manager() { return PlayerAvatarManager::Instance(); }
    static Ref<WorldTaskController> line() { return PlayerAvatarManager::avatarTaskController(); }
    static Ref<SerTask> task(int number) { return line()->getTaskById(avatarTask(number)); }

    // A failed ASSERT leaves this helper, not the test that called it; the test goes on with the
    // failure recorded.
    void reachLevel(int level) {
        setPlayerLevel(level);
        ASSERT_TRUE(sync());
    }
};

TEST_F(PlayerAvatarManagerTest, EveryAvatarTaskIsDoneWithItsDefaultDecorFromTheFirstStart) {
    const Ref<EpisodeInfo> episode = line()->getEpisodeById("episode-avatar");
    ASSERT_TRUE(episode);
    // The sync comes before the second log-in, so that actions queued by the first start are not
    // counted against the second.
    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_EQ(ApiPendingActions::Instance().undeliveredCount(), 0) << "a second start adds nothing";
    for (const Ref<SerTask>& each : episode->tasks().tasksList.tasks) {
        SCOPED_TRACE(each->taskId());
        EXPECT_TRUE(line()->isMapTaskDone(each->fullTaskId));
        // 11 is the server id of the default decor in every task of the episode.
        EXPECT_EQ(line()->getCurrentServerId(each->fullTaskId), 11);
    }
}

TEST_F(PlayerAvatarManagerTest, TheFeatureOpensAtLevelSevenAndThenListsWhatALevelUnlocks) {
    reachLevel(6);
    EXPECT_FALSE(PlayerAvatarManager::isFeatureActive());
    // The same argument gives two items at level 7, so what empties the list here is the player's
    // own level, not the level asked about.
    EXPECT_TRUE(manager().getUnlockedAvatarDecorItems(7).empty());

    reachLevel(7);
    EXPECT_TRUE(PlayerAvatarManager::isFeatureActive());
    // Rows of task 6 and task 10; the episode rows and the other levels show nothing.
    EXPECT_EQ(manager().getUnlockedAvatarDecorItems(7).size(), 2U);
    // The argument is the level to list and may lie above the player's, who is still at 7.
    EXPECT_EQ(manager().getUnlockedAvatarDecorItems(13).size(), 1U);
    EXPECT_TRUE(manager().getUnlockedAvatarDecorItems(14).empty());
    EXPECT_EQ(manager().getUnlockedAvatarDecorItems(7).front()->itemName(), "Avatar Item Unlocked");
}

TEST_F(PlayerAvatarManagerTest, ADecorIsLockedThenNewUntilSeenAndOwnedOnesAreNeverLocked) {
    using enum DecorItemAvailabilityState;
    reachLevel(6);
    // At level 6 the row of task 10 asks for 6 and is met, while that of task 8 asks for 9 and is
    // not. Decor 15 of task 13 has no row, and 11 is owned, so neither can be locked or new.
    EXPECT_EQ(manager().getDecorItemAvailabilityState(*task(10), 13), JustUnlocked);
    EXPECT_EQ(manager().getDecorItemAvailabilityState(*task(8), 13), Locked);
    EXPECT_EQ(manager().getDecorItemAvailabilityState(*task(13), 15), Normal);
    EXPECT_EQ(manager().getDecorItemAvailabilityState(*task(8), 11), Normal) << "the one worn";

    manager().addShownUnlockedDecorItem(avatarTask(10), 13);
    // Added twice on purpose: the second call must leave one entry with one server id.
    manager().addShownUnlockedDecorItem(avatarTask(10), 13);
    EXPECT_EQ(manager().getDecorItemAvailabilityState(*task(10), 13), Normal);
    ASSERT_EQ(manager().shownUnlockedDecorsState().shownTaskDecors.size(), 1U);
    EXPECT_EQ(manager().shownUnlockedDecorsState().shownTaskDecors[0].serverIds.size(), 1U);

    logInAgain();
    skipTime(100);
    EXPECT_EQ(manager().getDecorItemAvailabilityState(*task(10), 13), Normal)
        << "kept on the device";
}

TEST_F(PlayerAvatarManagerTest, TheChooserListsOwnedEventDecorsOnlyAndLaysClothesInTwoColumns) {
    using AvatarDecorItems::getDecorItems;
    using AvatarDecorItems::priceListServerIds;
    EXPECT_EQ(AvatarDecorItems::holderLayout(*task(13)), AvatarDecorHolderLayout::TwoColumns);
    EXPECT_EQ(AvatarDecorItems::holderLayout(*task(6)), AvatarDecorHolderLayout::OneColumn);

    // Feeds the price list's ids through getDecorItems and keeps the ids that come out, so that
    // filter and order can be compared.
    const auto listed = [](int number) {
        std::vector<int> serverIds;
        for (const DecorItemInfo& item :
             getDecorItems(*line(), *task(number), priceListServerIds(*task(number)))) {
            serverIds.push_back(item.serverId);
        }
        return serverIds;
    };
    const auto blushes = listed(1);
    EXPECT_EQ(blushes.front(), 11) << "the price list's order";
    EXPECT_FALSE(Lists::contains(blushes, 15)) << "an event's blush before its grant";
    // Owning the blush is what puts it on the list. The list is built anew for the next check, as
    // blushes still holds the state before.
    line()->buyDecor(avatarTask(1), 15);
    EXPECT_TRUE(Lists::contains(listed(1), 15));

    // A decor that is not owned carries its price and its requirements row; for one that is owned
    // the price is 0.
    const DecorItemInfo locked = AvatarDecorItems::getDecorItemInfo(*line(), *task(8), 13);
    EXPECT_EQ(locked.itemAvailability, DecorItemAvailabilityState::Locked);
    ASSERT_TRUE(locked.itemRequirements);
    EXPECT_EQ(locked.itemRequirements->playerLevel, 9);
    EXPECT_FALSE(locked.isBought);
    EXPECT_GT(locked.price, 0);
    const DecorItemInfo worn = AvatarDecorItems::getDecorItemInfo(*line(), *task(8), 11);
    EXPECT_TRUE(worn.isBought);
    EXPECT_EQ(worn.price, 0);

    const std::vector<DecorItemInfo> items =
        getDecorItems(*line(), *task(8), priceListServerIds(*task(8)));
    // The wanted ids are tried in their order: 999 is not among the items, 13 is, so its state
    // wins over that of 11, though 11 is the one worn. With no match at all the result is empty.
    EXPECT_EQ(AvatarDecorItems::selectedStateId(items, std::vector{999, 13, 11}), locked.stateId);
    EXPECT_FALSE(AvatarDecorItems::selectedStateId(items, std::vector{999}));
    ASSERT_TRUE(sync());
}

} // namespace
