/*
 * Follows a reward from JSON into a TransactionBenefit, through merging and the processor chain
 * that shows and applies it, and on into the singleton managers that hold the player's currencies,
 * energy, experience and avatars. Several tests act on the client first, then call sync() and read
 * the managers again, because the game takes over the server's record and a grant the server
 * refuses disappears. Others cover prices by waiting time, locks opened by level, the avatar's
 * reaction to a player update and the counting of a coin flight. The expected totals build on a
 * start of 25 crystals and no coins.
 */
#include "app/icons/global_icon_storage.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "economy/avatar/avatar_actions.h"
#include "economy/avatar/player_avatar_viewer.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_locks.h"
#include "economy/experience/experience_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/ui/coins_fly_animation.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/currency.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/subjects/subject_context.h"
#include "platform/render/sprite.h"
#include "popups/store/ui/buy_inner_product_route.h"
#include "support/economy_test.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using RewardsTest = EconomyTest;

// The key order and the missing spaces matter: the round-trip test compares this text character by
// character with what toJSON() writes.
constexpr const char* EVERYTHING =
    R"({"balances":{"list":[{"currency":"lollipop","amount":4}]},)"
    R"("mergeItems":[{"m":"xp-item:0","a":2,"tableId":"main"},{"m":"coins-item:0","a":1,"tableId":"main"}],)"
    R"("crystals":5,"energy":3,"unlimitedEnergy":3600000,"coins":10,"tickets":2,"experience":7,)"
    R"("extraEnergy":{"duration":60000,"amount":20},"avatars":["fox"],"category":null})";

// Parses anew on each call, so a test can change its own copy, as the season pass prize does,
// without touching another's.
TransactionBenefit everything() {
    return JSONObject::read<TransactionBenefit>(JSONObject(EVERYTHING));
}

TEST_F(RewardsTest, ARewardIsWrittenAsItWasReadAndLeavesOutWhatItLacks) {
    EXPECT_EQ(everything().toJSON().ToString(), EVERYTHING);

    // Neither the negative coins nor the zero balance reaches the JSON, yet hasBenefits() still
    // answers true. A record that writes nothing but its category is therefore no proof that
    // hasBenefits() is false.
    TransactionBenefit nothingToShow{.coins = -5};
    nothingToShow.balances.setBalance("tickets", 0);
    EXPECT_EQ(nothingToShow.toJSON().ToString(), R"({"category":null})");
    EXPECT_TRUE(nothingToShow.hasBenefits());
}

TEST_F(RewardsTest, MergingSumsItemsByBoardAndThenById) {
    // Items are summed per pair of board and id: "a:1" on main gives 2 + 1 = 3, while the 4 on the
    // event board stay apart. The result is grouped by board, so "b:0" on main comes before the
    // event item that preceded it in the input.
    const TransactionBenefit sum = BonusGiftExtensions::mergeBenefits({
        {.mergeItems = {{{"a:1", 2}, "main"}}, .coins = 5},
        {.mergeItems = {{{"a:1", 4}, "event"}, {{"b:0", 1}, "main"}, {{"a:1", 1}, "main"}},
         .coins = 3},
        {.tickets = 2},
    });
    EXPECT_EQ(sum.coins, 8);
    EXPECT_EQ(sum.tickets, 0);
    EXPECT_EQ(sum.mergeItems,
              (std::vector<MergeItemBenefit>{
                  {{"a:1", 3}, "main"}, {{"b:0", 1}, "main"}, {{"a:1", 4}, "event"}}));
}

TEST_F(RewardsTest, EveryPartOfARewardIsShownInChainOrderAndReachesTheServer) {
    const TransactionBenefitProcessor& chain = TransactionBenefitProcessor::Instance();
    std::vector<std::int64_t> shown;
    for (const Ref<ITransactionItem>& item : chain.getTransactionItems(everything())) {
        shown.push_back(item->amount());
    }
    // In order: crystals, energy, unlimited energy, extra energy, the two merge items, coins,
    // tickets, experience, the lollipop balance and the avatar. Extra energy reports its duration
    // of 60,000 as its amount, not the 20 units, and an avatar counts as 1.
    EXPECT_THAT(shown, ElementsAre(5, 3, 3'600'000, 60'000, 2, 1, 10, 2, 7, 4, 1));

    // A season pass's stage, in amounts that its table holds, and a pack of the premiere's tickets.
    TransactionBenefit prize = everything();
    prize.coins = 25;
    prize.crystals = 25;
    prize.energy = 100;
    prize.tickets = 0;
    chain.applyBenefitOnClient(GameEconomyAnalyticsType::Standalone, prize,
                               RefererCategory::BattlePass, {},
                               "battle-pass-season-pass-9-2025:stage.1.free");
    // The tickets go in a second call under their own referrer category; the prize above has its
    // tickets set to 0, so the 250 checked below come from this call alone.
    chain.applyBenefitOnClient(GameEconomyAnalyticsType::Standalone, {.tickets = 250},
                               RefererCategory::ZovorozevEvent);
    // Reading after the exchange proves that the server granted the same amounts, since a grant
    // made by the client alone would be gone by now.
    sync();
    EXPECT_EQ(crystals(), 50);
    EXPECT_EQ(CoinsManager::Instance().coinsQuantity(), 25);
    EXPECT_EQ(TicketsManager::Instance().tickets().value(), 250);
    EXPECT_EQ(BalancesManager::Instance().getBalance("lollipop").value(), 4);
    EXPECT_EQ(ExperienceManager::Instance().experience().value(), 7);
    EXPECT_EQ(EnergyManager::Instance().maxEnergy().value(), 120);
    EXPECT_TRUE(EnergyManager::Instance().isUnlimitedEnergy());
    EXPECT_THAT(player().coreData.unlockedAvatars, ElementsAre("fox"));
    // An amount of 2 becomes two separate entries in the pending queue.
    EXPECT_THAT(pendingItems(), ElementsAre("xp-item:0", "xp-item:0", "coins-item:0"));
}

TEST_F(RewardsTest, AnInnerProductIsChargedAndGrantedAlikeOnBothSides) {
    InnerProduct product;
    product.crystalsPrice = 20;
    product.benefit = {.mergeItems = everything().mergeItems,
                       .extraEnergy = ExtraEnergy{60'000, 20},
                       .energy = 50};
    EXPECT_TRUE(await(BuyInnerProductRoute::startBuyInnerProductRoute(
        product, {.immediateTransaction = true}, {})));

    // Up to here nothing has been compared with the server, so these values are the client's own:
    // 25 - 20 = 5 crystals, and energy of 170, which may stand above the maximum of 120.
    runFrames(2);
    EXPECT_EQ(crystals(), 5);
    EXPECT_EQ(EnergyManager::Instance().maxEnergy().value(), 120);
    EXPECT_EQ(EnergyManager::Instance().energyAmount().value(), 170);
    EXPECT_THAT(pendingItems(), ElementsAre("coins-item:0", "xp-item:0", "xp-item:0"));

    // The server sells only what its own price list holds, which has no such product, and the
    // game takes the server's record.
    sync();
    // The whole purchase is taken back, price and goods alike: the 20 crystals return and the
    // pending items vanish.
    EXPECT_EQ(crystals(), 25);
    EXPECT_THAT(pendingItems(), IsEmpty());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("no such product")));
}

TEST_F(RewardsTest, WaitingIsPricedByItsBand) {
    // The price doesn't grow evenly with time: 780 seconds cost 3 crystals, or 260 seconds each,
    // while 4200 cost 12, or 350 each. 299 and 300 stand on either side of the five-minute mark
    // and must agree. The method takes milliseconds, hence the factor of 1000 below.
    const std::pair<int, int> SECONDS_AND_CRYSTALS[] = {{30, 1},  {299, 2},   {300, 2},
                                                        {780, 3}, {4200, 12}, {36'000, 105}};
    for (const auto& [seconds, price] : SECONDS_AND_CRYSTALS) {
        EXPECT_EQ(CrystalsManager::getCrystalsPriceForTime(seconds * 1000), price) << seconds;
    }
    EXPECT_EQ(CrystalsManager::getCrystalsPerDollars(0.99f), 50);
}

TEST_F(RewardsTest, ALevelUpSpendsOneNeedAndMakesLocksReady) {
    ExperienceManager& experience = ExperienceManager::Instance();
    const auto locks =
        ExperienceLockManager::Instance().registerController("clouds", {{"A", 2}, {"B", 6}});
    experience.addExperience(30, RefererCategory::Unknown, GameEconomyAnalyticsType::Standalone);
    // Asking too early changes nothing: "A" needs level 2, so the request isn't remembered and has
    // to be made again after the level-up.
    locks->unlock("A");
    EXPECT_TRUE(locks->isLocked("A"));

    // One call spends the need of a single level, 30 - 20 = 10 here, even though the experience
    // left is enough for another; isLevelUp() therefore stays true. The lock becomes ready but
    // stays closed until unlock() is called.
    experience.upgradePlayerLevel();
    EXPECT_EQ(experience.experience().value(), 20);
    EXPECT_TRUE(experience.isLevelUp().value());
    EXPECT_THAT(locks->readyToBeUnlocked().value(), ElementsAre("A"));
    locks->unlock("A");
    sync();
    EXPECT_EQ(LevelManager::currentLevel(), 2);
    EXPECT_THAT(locks->lockedLocks().value(), ElementsAre("B"));

    setLevel(44, 1'000'000);
    EXPECT_FALSE(experience.isLevelUp().value());
}

TEST_F(RewardsTest, TheAvatarFollowsAChangeOfItsBorderAlone) {
    const Ref<SceneObject> avatar = load(R"(<playerAvatar with="PlayerAvatarAutoUpdate"/>)");
    runFrames(2);
    // The border is the one thing changed, and no frame runs between the notification and the
    // check, so the component has to compare the border itself and switch its state while it is
    // being notified.
    AvatarPendingActionUtils::setAvatarStroke(player(), 1);
    Api::Instance().notifyPlayerUpdated();
    EXPECT_EQ(avatar->component<StateLayout>()->activeState(), "Vip");
}

TEST_F(RewardsTest, TheAvatarFollowsAChangeOfItsCustomAvatarAlone) {
    // The content has no custom avatar yet: lend one a built-in picture.
    const_cast<GlobalIconStorage&>(GlobalIconStorage::Instance())
        .customAvatars.fromJSON(JSONObject(R"({"crown": "icons/avatars/3"})"));
    const Ref<SceneObject> avatar = load(R"(<playerAvatar with="PlayerAvatarAutoUpdate"/>)");
    runFrames(2);
    AvatarPendingActionUtils::setCustomAvatar(player(), "crown");
    Api::Instance().notifyPlayerUpdated();
    // Compared by sprite with the picture that "crown" was lent above, again without a frame after
    // the notification.
    EXPECT_EQ(avatar->get<SpriteWidget>("photo").sprite(), Sprite::get("icons/avatars/3"));
}

TEST_F(RewardsTest, ACoinFlightCountsTenPartsAndThenShowsTheTrueBalance) {
    // The least a flight needs as its target: a fixed true balance of 500 and no drawing, so that
    // displayedCount can be checked by itself.
    struct Counter : ConsumableAutoUpdate {
        LayoutTemplate flyingPrizeTemplate() const override { return {}; }
        int getCurrentCount() const override { return 500; }
        void updateDisplay(int) override {}
    };
    const Ref<SceneObject> flight = load("<coinsFlight/>");
    Counter& counter = flight->addChild()->addComponent<Counter>();
    runFrames();

    std::vector<int> parts;
    flight->component<CoinsFlyAnimation>()->startFly(
        &counter, {.onCoinsAdded = [&](int part) { parts.push_back(part); }});
    // The shown count drops by the 100 in flight as soon as the flight starts, and the parts then
    // bring it back up.
    EXPECT_EQ(counter.displayedCount, 400);
    runFor(2.5);
    // Each part is a tenth of what is still to come, rounded down: 10 of 100, 9 of 90, 8 of 81, 7
    // of 73 and so on. The tenth part takes the remaining 41, so the sum is exactly 100.
    EXPECT_THAT(parts, ElementsAre(10, 9, 8, 7, 6, 6, 5, 4, 4, 41));
    EXPECT_EQ(counter.displayedCount, 500);
}

TEST_F(RewardsTest, CoinsAndCrystalsAreSpentAsEachSaysAndReportTheirSpendOnce) {
    CoinsManager& coins = CoinsManager::Instance();
    CrystalsManager& crystals = CrystalsManager::Instance();
    coins.cheatAddCoins(30);
    ManualSubjectContext context;
    std::vector<int> spent;
    // Both wallets write into one list, so the expectations below also fix the order of spends
    // across the two currencies.
    for (const ICurrencyManager* wallet : std::array<ICurrencyManager*, 2>{&coins, &crystals}) {
        wallet->subtracted().subscribe(context, [&spent](int amount) { spent.push_back(amount); });
    }

    coins.subtractCoins("decor", 10, RefererCategory::Unknown);
    crystals.subtractCrystals("skip", 5, RefererCategory::Unknown);
    EXPECT_THAT(spent, ElementsAre(5)) << "a direct spend of coins is not emitted";
    // The coins are down to 20, yet the spend of 40 is reported in full and the balance stops at
    // 0. Subscribers thus hear the price asked, not the sum actually taken.
    Currency{CurrencyType::Coins, 40}.subtractFromPlayer(RefererCategory::Unknown, {}, {}, {});
    Currency{CurrencyType::Crystals, 6}.subtractFromPlayer(RefererCategory::Unknown, {}, {}, {});
    EXPECT_THAT(spent, ElementsAre(5, 40, 6));
    sync();
    EXPECT_EQ(coins.coinsQuantity(), 0);
    EXPECT_EQ(crystals.crystals().value(), 14);
}

TEST_F(RewardsTest, TicketsAreANamedBalanceThatIsSpentUpToWhatIsHeld) {
    TicketsManager& tickets = TicketsManager::Instance();
    ManualSubjectContext context;
    std::vector<int> spent;
    tickets.subtracted().subscribe(context, [&spent](int amount) { spent.push_back(amount); });

    // What an item of the premiere's board pays when it is tapped.
    tickets.addTickets(8, RefererCategory::MergePickFromBoard, GameEconomyAnalyticsType::Standalone,
                       {}, "zovorozev-event-coins-item:2");
    EXPECT_EQ(tickets.tickets().value(), 8);
    // The tickets manager and the named balance "tickets" show the same amount, so a change made
    // through one has to be visible through the other.
    EXPECT_EQ(BalancesManager::Instance().getBalance("tickets").value(), 8);
    tickets.subtractTickets("event-shop", 3, RefererCategory::Unknown);
    EXPECT_TRUE(spent.empty()) << "a direct spend of tickets is not emitted";
    // Only 5 of the 8 tickets are left; as with coins, the full 9 are reported and the balance
    // ends at 0 instead of going negative.
    Currency{CurrencyType::Tickets, 9}.subtractFromPlayer(RefererCategory::Unknown, {}, {}, {});
    EXPECT_THAT(spent, ElementsAre(9));
    EXPECT_FALSE(tickets.isEnoughTickets(1));
    sync();
    EXPECT_EQ(tickets.tickets().value(), 0);
}

} // namespace
