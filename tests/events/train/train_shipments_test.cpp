/*
 * Checks the train deliveries: how a track gets its order by player level, how cars are loaded,
 * how a train is sent, sped up and unloaded, and how orders are replaced. The manager works on
 * tracks in the player's shipments record, and tests read that record back after each call. Where
 * a test needs a certain state, it queues a changed copy of the record instead of waiting for the
 * game to reach it. Orders vary from run to run, so many checks accept a range or a set of values.
 */
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "core/json/json.h"
#include "core/text/time_utils.h"
#include "economy/experience/experience_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "events/train/train_shipments_manager.h"
#include "events/train/train_task_items.h"
#include "support/game_test.h"
#include "support/loaded_game.h"
#include "support/open_board.h"

#include <algorithm>

using namespace TimeUtilsMS;

namespace {

TEST(TrainShipmentsRecordTest, MissingKeysReadAsNothingAndAreWrittenBackAsTheyStand) {
    MergePlayer player;
    player.fromJSON(JSONObject("{}"));
    EXPECT_TRUE(player.trainShipments->trainTracks.empty());

    // Leaves out the arrival time, the bought items and the prize's benefit. No arrival time means
    // that the train has not been sent.
    const auto track = JSONObject::read<TrainTrack>(JSONObject(
        R"({"requiredItems": [{"m": "makeup-item:1", "a": 1}], "prizeItems": [{"isUnlocked": false}]})"));
    EXPECT_FALSE(track.isSent());
    ASSERT_EQ(track.prizeItems.size(), 1u);
    EXPECT_FALSE(track.prizeItems[0].benefit);

    const JSONObject written = track.toJSON();
    EXPECT_EQ(written.getLong("arrivalTime"), 0);
    EXPECT_TRUE(written.hasKey("boughtItems"));
    // The two kinds of missing value are written differently: numbers come back with their
    // default, while an absent benefit leaves its key out.
    EXPECT_FALSE(written.getArray("prizeItems")->getObject(0)->hasKey("benefit"));
}

class TrainShipmentsTest : public LoadedGameTest {
protected:
    static TrainShipmentsManager& trains() { return TrainShipmentsManager::Instance(); }
    // A reference into the current record, which changes as actions are applied. Tests that
    // compare before and after copy the track or its cars first.
    static const std::vector<TrainTrack>& tracks() {
        return TrainShipmentsManager::trainShipments().trainTracks;
    }

    // The frames let the manager notice the new level and create the tracks that belong to it.
    void reachLevel(int level) {
        setPlayerLevel(level);
        runFrames();
    }

    /// A track that was sent and is that far from home.
    void sendAway(int trackId, std::int64_t remaining) {
        // Sending marks the track as under way with its regular travel time, then the arrival is
        // moved to the wanted distance. Zero or a negative value gives a train that is already
        // home.
        trains().sendTrain(trackId);
        changeTrack(trackId,
                    [&](TrainTrack& track) { track.arrivalTime = BackendTime::Now() + remaining; });
    }

    /// Changes a track as the game's saves do: a copy of the record, queued.
    template <class Change>
    static void changeTrack(int trackId, Change change) {
        // The change is made on a copy, and only the queued action brings it into the record. An
        // unknown track id throws from at() before anything is queued.
        PlayerTrainShipments shipments = TrainShipmentsManager::trainShipments();
        change(shipments.trainTracks.at(static_cast<std::size_t>(trackId)));
        ApiPendingActions::Instance().addAction(
            makeRef<UpdateTrainShipmentsAction>(std::move(shipments)));
    }

    /// At least that many; answers how many.
    static int haveCrystals(int amount) {
        // Only tops up: with 8 crystals and 20 wanted it adds 12, and with 30 it adds none.
        // Callers must count from the returned balance, not from the amount they asked for.
        CrystalsManager& crystals = CrystalsManager::Instance();
        crystals.cheatAddCrystals(std::max(0, amount - crystals.crystals().value()));
        return crystals.crystals().value();
    }
};

TEST_F(TrainShipmentsTest, EachTrackIsCreatedAtItsLevelWithItsOwnOrder) {
    reachLevel(6);
    ASSERT_EQ(tracks().size(), 1u);
    const TrainTrack& first = tracks()[0];
    EXPECT_TRUE(first.requiredItems.size() == 3u || first.requiredItems.size() == 4u);
    for (const MergeItemQuantity& car : first.requiredItems) {
        // The amount is what the car still needs, so 1 is an empty car and 0 a loaded one.
        EXPECT_EQ(car.amount, 1);
        EXPECT_TRUE(car.item()->level == 1 || car.item()->level == 2)
            << car.mergeItemSerializationId;
    }
    ASSERT_EQ(first.prizeItems.size(), 3u);
    EXPECT_EQ(first.prizeItems[0].benefit->coins, 100);
    // The first two prizes come with the delivery, while the third stays locked until it is paid
    // for.
    EXPECT_TRUE(first.prizeItems[1].isUnlocked);
    EXPECT_FALSE(first.prizeItems[2].isUnlocked);
    EXPECT_TRUE(sync());
}

// A player who passes over a track's level in one step gets its order at once, each on its own
// track.
TEST_F(TrainShipmentsTest, APlayerWhoPassesOverALevelGetsEveryOrderOnItsOwnTrack) {
    reachLevel(7);
    ASSERT_EQ(tracks().size(), 1u) << "level 6 passed over";
    // Copied, because a reference would follow the record and the comparison after level 8 could
    // not fail.
    const std::vector<MergeItemQuantity> first = tracks()[0].requiredItems;
    reachLevel(8);
    ASSERT_EQ(tracks().size(), 2u);
    EXPECT_EQ(tracks()[0].requiredItems, first) << "the first order stays";
    EXPECT_EQ(tracks()[0].prizeItems.size(), 3u);
    EXPECT_EQ(tracks()[1].prizeItems.size(), 4u);
    const std::size_t cars = tracks()[1].requiredItems.size();
    EXPECT_TRUE(cars == 4u || cars == 5u);
    for (const MergeItemQuantity& car : tracks()[1].requiredItems) {
        EXPECT_TRUE(car.item()->level == 2 || car.item()->level == 3);
    }
    reachLevel(20);
    EXPECT_EQ(tracks().size(), 3u);
    EXPECT_TRUE(sync());
}

TEST_F(TrainShipmentsTest, TwoSavesLeaveOneQueuedAction) {
    reachLevel(6);
    const int queued = ApiPendingActions::Instance().undeliveredCount();
    // The arguments are the car, the track and whether the item is taken off the board. With false
    // the car is loaded without needing an item there.
    trains().collectItem(0, 0, false);
    trains().collectItem(1, 0, false);
    // Each save takes the place of the one that waits, so loading two cars does not make the queue
    // longer. The last one carries both changes, which the sync then delivers.
    EXPECT_LE(ApiPendingActions::Instance().undeliveredCount(), queued);
    EXPECT_TRUE(sync());
    EXPECT_EQ(tracks()[0].requiredItems[1].amount, 0);
}

// A press on a car that is loaded already, or that the order no longer has, takes nothing.
TEST_F(TrainShipmentsTest, OnlyAnEmptyCarOfTheOrderIsLoaded) {
    reachLevel(6);
    OpenBoard board;
    board.clear();
    const std::string wanted = tracks()[0].requiredItems[0].mergeItemSerializationId;
    // Two equal items, so that a second press that wrongly took one would show: the count must go
    // from 2 to 1 and stay there.
    board.put({0, 2, 0}, wanted);
    board.put({1, 2, 0}, wanted);
    trains().collectItem(0, 0, true);
    EXPECT_EQ(board.count(wanted), 1);
    trains().collectItem(0, 0, true);
    // Car 9 lies beyond an order of three or four cars, and track 2 in the next call does not
    // exist at level 6. Both must be ignored without touching the board.
    trains().collectItem(9, 0, true);
    trains().collectItem(0, 2, true);
    EXPECT_EQ(board.count(wanted), 1);
}

TEST_F(TrainShipmentsTest, SendingGivesExperiencePerPrizeAndTravelsPerCar) {
    reachLevel(6);
    // An order has three or four cars, so it is set to four to fix the travel time.
    changeTrack(0, [](TrainTrack& track) { track.requiredItems.resize(4); });
    const int experience = ExperienceManager::Instance().experience().value();
    trains().sendTrain(0);
    // Three prizes give 9 experience, 3 for each. The four cars make the way three hours long, 45
    // minutes for each.
    EXPECT_EQ(ExperienceManager::Instance().experience().value(), experience + 9);
    EXPECT_EQ(tracks()[0].arrivalTime.timeSince(BackendTime::Now()), hours(3));
    EXPECT_FALSE(trains().hasAnyUnclaimedTrain());
    skipTime(hours(3));
    EXPECT_TRUE(trains().hasAnyUnclaimedTrain());
    EXPECT_TRUE(sync());
}

TEST_F(TrainShipmentsTest, AVideoCutsHalfTheWayBackAndAtLeastAQuarterOfAnHour) {
    reachLevel(6);
    const struct {
        std::int64_t remaining;
        std::int64_t left;
    } cases[] = {{hours(2), hours(1)}, {minutes(20), minutes(5)}, {minutes(10), -minutes(5)}};
    for (const auto& [remaining, left] : cases) {
        sendAway(0, remaining);
        trains().speedUpTrainArrival(0, PurchaseType::RewardedVideo);
        EXPECT_EQ(tracks()[0].arrivalTime.timeSince(BackendTime::Now()), left) << remaining;
    }
    // The count runs on over the three passes: sending the train anew does not reset it.
    EXPECT_EQ(tracks()[0].videoSpeedUpsUsed, 3);
}

TEST_F(TrainShipmentsTest, ATrainIsHomeFromTheMillisecondOfItsArrival) {
    reachLevel(6);
    const struct {
        std::int64_t remaining;
        bool home;
    } cases[] = {{days(3), false}, {1, false}, {0, true}, {-1, true}, {-days(400), true}};
    for (const auto& [remaining, home] : cases) {
        sendAway(0, remaining);
        EXPECT_EQ(trains().hasAnyUnclaimedTrain(), home) << remaining;
    }
}

TEST_F(TrainShipmentsTest, CrystalsBringTheTrainBackOnceAndChargeNothingMore) {
    reachLevel(6);
    sendAway(0, minutes(45));
    EXPECT_EQ(trains().getArrivalSpeedUpPrice(0), 9);
    const int crystals = haveCrystals(20);
    EXPECT_TRUE(await(trains().speedUpArrivalByCrystals(0)));
    EXPECT_EQ(CrystalsManager::Instance().crystals().value(), crystals - 9);
    EXPECT_TRUE(trains().hasAnyUnclaimedTrain());
    // The train is home after the first payment, so the second call must answer false and leave
    // the balance alone.
    EXPECT_FALSE(await(trains().speedUpArrivalByCrystals(0)));
    EXPECT_EQ(CrystalsManager::Instance().crystals().value(), crystals - 9);
    EXPECT_TRUE(sync());
}

TEST_F(TrainShipmentsTest, UnloadingGrantsTheUnlockedPrizesOnceAndBringsTheNextOrder) {
    reachLevel(6);
    // A copy, because collecting the prizes replaces the order and its prizes in the record.
    const TrainTrack sent = tracks()[0];
    sendAway(0, 0);
    const int coins = CoinsManager::Instance().quantity().value();
    trains().collectItemPrizes(0);
    EXPECT_EQ(CoinsManager::Instance().quantity().value(), coins + 100);
    // Item prizes wait in the main board's pending content rather than landing on a cell, so they
    // are looked for there.
    const std::vector<std::string> pending = idsOf(mainBoard().pendingContent().value());
    const auto granted = [&](const TrainPrizeItem& prize) {
        return std::ranges::count(pending, prize.benefit->mergeItems[0].mergeItemSerializationId);
    };
    // At least one, since the same item may be waiting there for another reason.
    EXPECT_GE(granted(sent.prizeItems[1]), 1);
    // Both prizes may be the same item. The locked one can then not be told apart from the granted
    // one, so the check is left out.
    if (sent.prizeItems[2].benefit->mergeItems[0] != sent.prizeItems[1].benefit->mergeItems[0]) {
        EXPECT_EQ(granted(sent.prizeItems[2]), 0);
    }
    EXPECT_FALSE(tracks()[0].isSent());
    EXPECT_TRUE(sync());
}

TEST_F(TrainShipmentsTest, APremiumPrizeIsUnlockedForItsPriceOnce) {
    reachLevel(6);
    const int crystals = haveCrystals(5);
    EXPECT_TRUE(await(trains().unlockPremiumPrizeByCrystals(0, 2)));
    // The prize is open by now and index 7 does not exist, so both further calls answer false.
    // Only the first may cost anything, 2 crystals in all.
    EXPECT_FALSE(await(trains().unlockPremiumPrizeByCrystals(0, 2)));
    EXPECT_FALSE(await(trains().unlockPremiumPrizeByCrystals(0, 7)));
    EXPECT_EQ(CrystalsManager::Instance().crystals().value(), crystals - 2);
    EXPECT_TRUE(tracks()[0].prizeItems[2].isUnlocked);
}

TEST_F(TrainShipmentsTest, ReplacingAnOrderKeepsTheLoadedCars) {
    reachLevel(6);
    OpenBoard().clear();
    trains().collectItem(0, 0, false);
    const MergeItemQuantity loaded = tracks()[0].requiredItems[0];
    trains().refreshTrainTask(0);
    const std::vector<MergeItemQuantity>& cars = tracks()[0].requiredItems;
    EXPECT_TRUE(cars.size() == 3u || cars.size() == 4u);
    EXPECT_EQ(cars[0], loaded);
    // Exactly one car has nothing left to load: the kept one. The cars drawn around it must all be
    // empty.
    EXPECT_EQ(std::ranges::count(cars, 0, &MergeItemQuantity::amount), 1);
}

// Only the last car of an order can be bought, and only once.
TEST_F(TrainShipmentsTest, OnlyTheLastCarMayBeOffered) {
    reachLevel(6);
    // Asks the manager for fresh infos at each call, so that it sees the track as last changed.
    const auto offered = [&] {
        return std::ranges::count_if(trains().getTrainTrackInfoById(0)->requiredItemInfos,
                                     [](const TrainRequiredItemInfo& car) {
                                         return car.allowGetItemByVideo || car.crystalsPrice > 0;
                                     });
    };
    EXPECT_EQ(offered(), 0);
    changeTrack(0, [](TrainTrack& track) { track.requiredItems = {{"makeup-item:1", 1}}; });
    // At most one, not exactly one: the rule tested is that no more than the last car is offered.
    EXPECT_LE(offered(), 1);
    // The car is still empty, so only the count of bought items can end the offer.
    changeTrack(0, [](TrainTrack& track) { track.boughtItems = 1; });
    EXPECT_EQ(offered(), 0);
}

} // namespace

namespace {

TEST_F(TrainShipmentsTest, OrdersAreSortedAndAReplacementAvoidsTheGroupsItKeeps) {
    reachLevel(6);
    OpenBoard board;
    board.clear();
    // On an empty board an order can only ask for items of the default group. The two creators
    // placed below open the choice to further groups.
    for (const MergeItemQuantity& car : TrainTaskItems::getRequiredItems(4, {1, 2}, {})) {
        EXPECT_EQ(car.item()->groupId, TrainTaskItems::DEFAULT_TASK_ITEM_GROUP);
    }

    board.put({0, 2, 0}, "makeupspa-creator:3");
    board.put({1, 2, 0}, "clothes-creator:4");
    const std::vector<MergeItemQuantity> order = TrainTaskItems::getRequiredItems(5, {1, 2}, {});
    ASSERT_EQ(order.size(), 5u);
    // The pair compares the group first and the level only within a group, so cars of one group
    // stand together in rising level.
    EXPECT_TRUE(std::ranges::is_sorted(order, {}, [](const MergeItemQuantity& car) {
        return std::pair(car.item()->groupId, car.item()->level);
    }));
    const std::string kept = order[0].item()->groupId;
    for (const MergeItemQuantity& car : TrainTaskItems::getRequiredItems(3, {1, 2}, {order[0]})) {
        // The third argument holds the cars that stay. New cars keep away from their groups,
        // except for the default group, which may repeat so that an order can still be filled.
        EXPECT_TRUE(car.item()->groupId != kept ||
                    car.item()->groupId == TrainTaskItems::DEFAULT_TASK_ITEM_GROUP)
            << car.mergeItemSerializationId;
    }
}

} // namespace
