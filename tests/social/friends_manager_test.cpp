/*
 * Checks referral rewards, avatars, names, the invitation's timing and the friends list on a
 * logged-in player, partly through the managers and partly through pop-ups on a small test scene.
 * Managers and actions change the local player at once, and the assertions read that state back.
 * Tests that add to balances directly drop the pending actions at the end, while the avatar and
 * name tests finish with sync(). SocialScreensTest adds the scene and the helpers that let pop-ups
 * settle.
 */
#include "app/scenes/game_scene.h"
#include "backend/friends/api_friends.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/loading/loading_task.h"
#include "economy/avatar/avatar_actions.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/scene/layouts.h"
#include "social/friends/friends_manager.h"
#include "social/friends/player_avatars_requirements.h"
#include "social/friends/super_friend_manager.h"
#include "social/ui/invite_friend_reward_pop_up.h"
#include "social/ui/invite_friends.h"
#include "social/ui/profile/edit_profile_pop_up.h"
#include "social/ui/profile/player_avatar_pop_up.h"
#include "support/loaded_game.h"
#include "support/scene_test.h"

namespace {

using FriendsManagerTest = LoadedGameTest;

int balance(const char* id) {
    return BalancesManager::Instance().getBalance(id).value();
}

const PlayerProfile& profile() {
    return Api::Instance().currentPlayer()->profile;
}

TEST_F(FriendsManagerTest, FriendsWhoJoinedArePaidUpToTheLimitAndNeverTwice) {
    // The pending number is the invited count, cut to the limit, less those already rewarded, and
    // not below zero: 7 invited and 0 rewarded give 5, 5 and 3 give 2, 3 and 4 give 0.
    struct Case {
        int invited;
        int rewarded;
        int pending;
    };
    // The limit is 5 friends.
    for (const Case& row : {Case{0, 0, 0}, Case{2, 0, 2}, Case{5, 3, 2}, Case{7, 0, 5},
                            Case{7, 5, 0}, Case{3, 4, 0}}) {
        // addToBalance() adds to what is there, so each row starts from a new log-in and drops its
        // actions at the end; otherwise the amounts of one row would run into the next.
        logInAgain();
        BalancesManager& balances = BalancesManager::Instance();
        balances.addToBalance(FriendsManager::BALANCE_ID_INVITED_COUNT, row.invited);
        balances.addToBalance(FriendsManager::BALANCE_ID_REFERRAL_REWARD_GIVEN, row.rewarded);
        EXPECT_EQ(FriendsManager::Instance().getPendingInvitedFriendsReward(), row.pending)
            << row.invited << " invited, " << row.rewarded << " rewarded";
        ApiPendingActions::Instance().removeAllPendingActions();
    }

    logInAgain();
    BalancesManager::Instance().addToBalance(FriendsManager::BALANCE_ID_INVITED_COUNT, 7);
    // Seven friends joined but five are paid, at 40 crystals each: 200 in all. The second call
    // finds 5 already given and must add nothing.
    const int crystals = CrystalsManager::Instance().crystals().value();
    FriendsManager::Instance().giveInvitedFriendReward();
    FriendsManager::Instance().giveInvitedFriendReward();
    EXPECT_EQ(CrystalsManager::Instance().crystals().value(), crystals + 5 * 40);
    EXPECT_EQ(balance(FriendsManager::BALANCE_ID_REFERRAL_REWARD_GIVEN), 5);
    EXPECT_EQ(FriendsManager::Instance().invitedRemainingSlots().value(), 0);
    ApiPendingActions::Instance().removeAllPendingActions();
}

TEST_F(FriendsManagerTest, TheNewcomersBonusIsPaidOnceAndTheBalanceEmptied) {
    // The bonus is held as a balance: 1 means it waits to be accepted. Accepting pays 25 crystals
    // and takes the balance back down, which turns hasReferralBonus() off.
    BalancesManager::Instance().addToBalance(FriendsManager::BALANCE_ID_REFERRAL_BONUS, 1);
    EXPECT_TRUE(FriendsManager::Instance().hasReferralBonus().value());
    const int crystals = CrystalsManager::Instance().crystals().value();
    FriendsManager::Instance().acceptReferralBonus();
    EXPECT_EQ(CrystalsManager::Instance().crystals().value(), crystals + 25);
    EXPECT_FALSE(FriendsManager::Instance().hasReferralBonus().value());
    ApiPendingActions::Instance().removeAllPendingActions();
}

TEST_F(FriendsManagerTest, OnlyAvatarsThatWereLockedCountAsNewAndTheRandomOneIsFree) {
    FriendsManager& friends = FriendsManager::Instance();
    EXPECT_FALSE(friends.isAvatarJustUnlocked(2)) << "a free avatar was never locked";
    EXPECT_FALSE(friends.isAvatarJustUnlocked(6)) << "episode-1 is not done";
    EXPECT_FALSE(friends.hasAnyJustUnlockedAvatar());
    // The choice is random, so one draw would prove little. An avatar without requirements is a
    // free one, and each of the twenty draws must land on such an avatar.
    for (int draw = 0; draw < 20; ++draw) {
        friends.setRandomFreeAvatar();
        EXPECT_EQ(PlayerAvatarsRequirements::getAvatarRequirements(profile().avatar), nullptr);
    }

    // An unknown portrait is refused without an error being logged, and the profile keeps its
    // empty custom avatar.
    friends.setCustomAvatar("no-such-portrait");
    EXPECT_TRUE(takeErrors().empty());
    EXPECT_EQ(profile().customAvatar, "");
    friends.unlockCustomAvatar("ravavizo-vido-episode-1");
    EXPECT_TRUE(friends.hasAnyJustUnlockedAvatar());
    friends.markAllUnlockedAvatarsAsShown();
    EXPECT_FALSE(friends.hasAnyJustUnlockedAvatar());
    EXPECT_TRUE(sync());
}

TEST_F(FriendsManagerTest, TheBordersActionKeepsANegativeStrokeAtTheSimpleOne) {
    // A stroke of -1 is raised to 0 when the action is applied. The action built without an
    // argument then leaves the stroke at 1.
    ApiPendingActions::Instance().addAction(makeRef<ChangeStrokeAction>(-1));
    EXPECT_EQ(profile().stroke, 0);
    ApiPendingActions::Instance().addAction(makeRef<ChangeStrokeAction>());
    EXPECT_EQ(profile().stroke, 1);
    ApiPendingActions::Instance().addAction(ChangeAvatarAction::custom("ravavizo-vido-episode-1"));
    EXPECT_EQ(profile().customAvatar, "ravavizo-vido-episode-1");
    EXPECT_TRUE(sync());
}

TEST_F(FriendsManagerTest, TheNewPlayersFriendCountsAsNoName) {
    const auto rename = [](std::string nick) {
        ApiPendingActions::Instance().addAction(makeRef<ChangeNicknameAction>(nick, "Puff"));
    };
    // "Friend" is stored like another nickname but treated as no name: isNameSet() stays false and
    // getDialogName() is empty. Each rename also carries the pet's name, checked at the end.
    rename("Friend");
    EXPECT_FALSE(EnsurePlayerNameRoute::isNameSet());
    EXPECT_EQ(Api::Instance().currentPlayer()->getDialogName(), std::nullopt);
    rename("Rada");
    EXPECT_TRUE(EnsurePlayerNameRoute::isNameSet());
    EXPECT_TRUE(EnsurePlayerNameRoute::startRoute().isDone()) << "a named player is asked nothing";
    EXPECT_EQ(Api::Instance().currentPlayer()->profile.petName, "Puff");
    EXPECT_TRUE(sync());
}

TEST(InviteFriendsTest, TheInvitationComesBackAfterGapsThatGrowWithTheLaunches) {
    struct Case {
        int lastShown;
        int launch;
        bool isDue;
    };
    // The comparison is strict, so a launch exactly one gap later is not yet due. Last shown at
    // 10, launch 17 is 7 later and too early, launch 18 is 8 later and due. The other rows put the
    // same edge at gaps of 14, 24 and 54.
    for (const Case& row :
         {Case{10, 17, false}, Case{10, 18, true}, Case{30, 44, false}, Case{30, 45, true},
          Case{40, 64, false}, Case{40, 65, true}, Case{100, 154, false}, Case{100, 155, true}}) {
        EXPECT_EQ(row.launch - row.lastShown > InviteFriends::launchGap(row.launch, false),
                  row.isDue)
            << "shown at launch " << row.lastShown << ", now launch " << row.launch;
    }
    EXPECT_GT(InviteFriends::launchGap(10, true), InviteFriends::launchGap(10, false));
}

/// The social screens over a scene of their own, for a logged-in player.
class SocialScreensTest : public LoadedGameTest {
protected:
    SocialScreensTest() {
        // The layout must be defined before the loading task opens it by name. The frames
        // afterwards let the scene come up before a test adds pop-ups to it.
        Layouts::define("avatar_test_scene", R"(
            <gameScene with="TestScene">
              <counter name="counter" with="TestCounter"/>
              <prizeLayers/>
            </gameScene>)");
        await(LoadingTasksExtensions::executeTask(
            GameScene::getBasicOpenSceneLoadingTask<TestScene>("avatar_test_scene", {})));
        runFrames(10);
    }

    /// Opens the chooser and closes it without a tap.
    void openAndClose() {
        PlayerAvatarPopUp::createPopUp(*GameScene::activeScene());
        runFrames(120);
        GameScene* scene = GameScene::activeScene();
        // With exactly one pop-up open, back() is sure to be the chooser. A failure here ends this
        // helper but not the test that called it.
        ASSERT_TRUE(scene && scene->popUps().size() == 1);
        scene->popUps().back()->hideInitiated();
        runFrames(120);
    }

    /// The uppermost pop-up, once it has come to rest.
    PopUp* settledPopUp() {
        runFrames(120);
        const auto& popUps = GameScene::activeScene()->popUps();
        // The pointer is borrowed from the scene's list, so use it while the pop-up is still open;
        // it is null when none is.
        return popUps.empty() ? nullptr : popUps.back().get();
    }
};

using AvatarChooserTest = SocialScreensTest;
using InviteRewardTest = SocialScreensTest;

TEST_F(InviteRewardTest, TheBonusIsClaimedOnceAndAFriendsRewardLeadsToTheInvitation) {
    BalancesManager::Instance().addToBalance(FriendsManager::BALANCE_ID_REFERRAL_BONUS, 1);
    BalancesManager::Instance().addToBalance(FriendsManager::BALANCE_ID_INVITED_COUNT, 2);
    const int crystals = CrystalsManager::Instance().crystals().value();
    bool isDone = false;
    InviteFriendsRewardRoute::miniRoute(*GameScene::activeScene(), *makeRef<MiniRouteParams>(),
                                        [&] { isDone = true; });

    // The route shows three pop-ups in turn: the newcomer's bonus, the reward for friends, then
    // the invitation. Each has to settle before the next step, as settledPopUp() takes whichever
    // is uppermost.
    PopUp* bonus = settledPopUp();
    ASSERT_TRUE(bonus && bonus->sceneObject().name() == "InviteFriendRewardPopUp");
    bonus->hideInitiated();
    EXPECT_FALSE(bonus->hideStarted()) << "the claim is the only way out";
    auto& claim = bonus->sceneObject().get<GGButton>("claimButton");
    // The second click stands for a double tap: the bonus must be paid once, so the crystals rise
    // by 25 and not by 50.
    claim.signalOnClick().Invoke();
    claim.signalOnClick().Invoke();
    EXPECT_EQ(CrystalsManager::Instance().crystals().value(), crystals + 25);

    PopUp* friendsReward = settledPopUp();
    ASSERT_TRUE(friendsReward && friendsReward != bonus);
    friendsReward->sceneObject().get<GGButton>("claimButton").signalOnClick().Invoke();
    EXPECT_EQ(CrystalsManager::Instance().crystals().value(), crystals + 25 + 2 * 40);

    PopUp* invitation = settledPopUp();
    ASSERT_TRUE(invitation && invitation->sceneObject().name() == "InviteFriendsPopUp");
    EXPECT_FALSE(isDone);
    // Unlike the bonus, the invitation may be closed without a choice. The route reports that it
    // is done after this, not when the invitation appears.
    invitation->hideInitiated();
    runFrames(120);
    EXPECT_TRUE(isDone);
    EXPECT_EQ(balance(FriendsManager::BALANCE_ID_REFERRAL_BONUS), 0);
    ApiPendingActions::Instance().removeAllPendingActions();
}

TEST_F(AvatarChooserTest, ACustomAvatarMatchesOnlyByItsIdSoLookingChangesNothing) {
    // The player wears the ordinary avatar 0 while a custom one is unlocked but not worn. Opening
    // and closing the chooser must not put it on; the second half checks that one already worn
    // stays on.
    ApiPendingActions::Instance().addAction(makeRef<ChangeAvatarAction>(0));
    FriendsManager::Instance().unlockCustomAvatar("ravavizo-vido-episode-1");
    openAndClose();
    EXPECT_EQ(profile().avatar, 0);
    EXPECT_EQ(profile().customAvatar, "");

    ApiPendingActions::Instance().addAction(ChangeAvatarAction::custom("ravavizo-vido-episode-1"));
    openAndClose();
    EXPECT_EQ(profile().customAvatar, "ravavizo-vido-episode-1");
    EXPECT_TRUE(sync());
}

TEST_F(FriendsManagerTest, FriendsOpenAtLevelEightAndTheBackendsListIsWalkedAndKept) {
    setPlayerLevel(7);
    EXPECT_FALSE(FriendsManager::isFeatureActive());
    setPlayerLevel(8);
    EXPECT_TRUE(FriendsManager::isFeatureActive());

    FriendsManager& manager = FriendsManager::Instance();
    // Two reloads at once load once, and both end.
    Task<void> first = manager.forceReloadFriends();
    // The second reload is started before the first is awaited, so that the two overlap; awaiting
    // in between would test two separate loads.
    Task<void> second = manager.forceReloadFriends();
    await(std::move(first));
    await(std::move(second));
    ASSERT_TRUE(manager.areFriendsLoaded());
    // The list is copied before it is walked. Ten calls to getRandomFriend() must return it in
    // order, and the eleventh starts again at the front.
    const std::vector<Ref<PlayerShort>> offered = manager.friends().randomFriends;
    ASSERT_EQ(offered.size(), 10u);
    for (const Ref<PlayerShort>& expected : offered) {
        EXPECT_EQ(manager.getRandomFriend(), expected);
    }
    EXPECT_EQ(manager.getRandomFriend(), offered.front()) << "and round again";

    // Whom the player may ask: not the built-in friend, nor the player, nor a friend, and nobody
    // twice in twelve hours.
    const Ref<PlayerShort> visited = offered.front();
    EXPECT_FALSE(manager.canAddFriend(*SuperFriendManager::Instance().superFriend()));
    EXPECT_FALSE(manager.canAddFriend(*Api::Instance().currentPlayer()));
    auto bot7 = makeRef<PlayerShort>();
    bot7->fromJSON({{"fullId", "bot-07"}});
    ASSERT_TRUE(manager.canAddFriend(*bot7));
    // Sending the request is enough to block a second one, before any reload. The new friend shows
    // up after the reload that follows.
    await(manager.sendFriendRequest(bot7));
    EXPECT_FALSE(manager.canAddFriend(*bot7));
    await(manager.forceReloadFriends());
    ASSERT_EQ(manager.getGameFriendsCount(), 1) << "a bot takes the request at once";
    const Ref<PlayerShort> bot = manager.gameFriends().front();
    EXPECT_FALSE(manager.isPlayerValidToAddAsFriend(*bot));
    // The first player offered may be bot-07 itself, who is a friend by now, so the expected
    // answer depends on the id.
    EXPECT_EQ(manager.canAddFriend(*visited), visited->fullId != "bot-07");
    EXPECT_EQ(bot->fullId, "bot-07");
    EXPECT_EQ(await(FriendsManager::readFriendsFromStorage()), std::vector<std::string>{"bot-07"});
    EXPECT_TRUE(manager.canDeleteFriend(*bot));

    await(manager.deleteFriend(bot));
    // The local list and the stored ids are checked before the reload, so they must be emptied by
    // the deletion itself; the reload then shows the backend's side.
    EXPECT_EQ(manager.getTotalFriends(), 0);
    EXPECT_TRUE(await(FriendsManager::readFriendsFromStorage()).empty());
    await(manager.forceReloadFriends());
    EXPECT_EQ(manager.getTotalFriends(), 0) << "the backend has let the bot go too";
}

} // namespace
