/*
 * Spends, refills and buys energy under a clock that the tests move by hand, and checks the
 * amount, the maximum and the refill price that follow. Time passes only through skip, and amounts
 * are read through energy(), which recalculates first. Purchases that concern the server are set
 * up in the player's data and come into force with sync. The last test swaps in a scene that
 * records flying prizes, so a refill can be checked from the tap on its button.
 */
#include "backend/pending/api_pending_actions.h"
#include "backend/player/player.h"
#include "core/loading/loading_task.h"
#include "core/text/time_utils.h"
#include "economy/energy/energy_actions.h"
#include "economy/energy/energy_manager.h"
#include "economy/rewards/transaction_items.h"
#include "economy/wallet/wallet_managers.h"
#include "popups/ui/energy_pop_up.h"
#include "support/economy_test.h"

/// Notes every prize that flies to its counters, and flies none.
class FlightsScene : public TestScene, private ISceneFlyAnimationViewer {
public:
    ISceneFlyAnimationViewer* flyAnimationViewer() override { return this; }

    std::vector<Ref<ITransactionItem>> flights;

private:
    void setParentDepth(int) override {}
    // Finishes at once, so a caller that awaits the flight goes straight on; the item stays in
    // flights for the test to inspect.
    Task<void> startAnimation(Ref<ITransactionItem> item, SceneAnimationViewerParams) override {
        flights.push_back(std::move(item));
        return completedTask();
    }
    Task<void> startReverseAnimation(Ref<ITransactionItem>, SceneAnimationViewerParams) override {
        return completedTask();
    }
};

// The layout below names the class in its with attribute, so it has to be registered under that
// name.
REGISTER_COMPONENT(FlightsScene);

namespace {

using TimeUtilsMS::days;
using TimeUtilsMS::minutes;

class EnergyTest : public EconomyTest {
protected:
    static EnergyManager& manager() { return EnergyManager::Instance(); }
    static int energy() {
        // The stored amount does not follow the clock by itself; without this call a read after
        // skip could be out of date.
        manager().calculateEnergyMetrics();
        return manager().energyAmount().value();
    }
    static void grant(int amount) {
        manager().addEnergy(amount, RefererCategory::Unknown, GameEconomyAnalyticsType::Standalone);
    }
};

TEST_F(EnergyTest, ItComesBackOnItsOwnCycleUpToTheMaximum) {
    EXPECT_FALSE(manager().useEnergy(101));
    // One unit returns every two minutes: 100 - 50, then 7 minutes bring 3 units and leave 1
    // minute of the fourth cycle, hence 53 and the minute checked below.
    manager().useEnergy(50);
    skip(minutes(7));
    EXPECT_EQ(energy(), 53);

    // Neither a spend nor a grant restarts the cycle.
    manager().useEnergy(1);
    grant(10);
    EXPECT_EQ(manager().getTimeTillNext(), minutes(1));
    skip(days(1));
    EXPECT_EQ(energy(), 100);
}

TEST_F(EnergyTest, AboveTheMaximumTheClockWaits) {
    grant(20);
    manager().useEnergy(1);
    // The odd minute matters: a clock that had run above the maximum would now stand mid-cycle,
    // yet dropping from 119 to 99 starts a full two minutes.
    skip(minutes(31));
    EXPECT_EQ(energy(), 119);
    manager().useEnergy(20);
    EXPECT_EQ(manager().getTimeTillNext(), minutes(2));
}

TEST_F(EnergyTest, RefillsGetDearerUntilMidnightAndAlwaysGiveAHundred) {
    manager().setExtraEnergy("battlePass", 50);
    // A free refill leaves the first paid price at 20. With the eight paid ones it makes nine
    // refills of 100, on top of the raised maximum of 150.
    manager().refillEnergy(0);
    for (const int price : {20, 25, 30, 40, 60, 80, 100, 120}) {
        EXPECT_EQ(manager().getCorrectRefillPrice(), price);
        manager().refillEnergy(price);
    }
    EXPECT_EQ(energy(), 150 + 900);
    skip(days(1));
    EXPECT_EQ(manager().getCorrectRefillPrice(), 20);
}

TEST_F(EnergyTest, UnlimitedEnergyAndExtrasRunOutInTurn) {
    manager().addUnlimitedEnergy(minutes(5));
    manager().addUnlimitedEnergy(minutes(5));
    skip(minutes(9));
    EXPECT_TRUE(manager().useEnergy(500));
    EXPECT_EQ(energy(), 100);
    skip(minutes(1));
    EXPECT_FALSE(manager().useEnergy(500));

    manager().buyExtraEnergy({days(1), 10});
    manager().buyExtraEnergy({days(1), 10});
    // Bought extras queue up: both count at first, then one ends each day, giving 120, 110 and
    // 100.
    for (const int maximum : {120, 110, 100}) {
        sync();
        EXPECT_EQ(manager().maxEnergy().value(), maximum);
        skip(days(1));
    }
}

TEST_F(EnergyTest, ASaveKeepsWhatWasBoughtUntilItIsTakenOverOnce) {
    manager().useEnergy(100);
    // Copied before the purchases are set, so both saves carry nothing bought. The second must not
    // add the 30 again or wipe it out.
    const PlayerEnergyInfo stale = *player().mergeData->energyInfo;
    player().mergeData->energyInfo->boughtEnergy = 30;
    player().mergeData->energyInfo->boughtExtraEnergy = ExtraEnergy{days(1), 10};
    ApiPendingActions::Instance().addAction(makeRef<EnergyStatusSaveAction>(stale));
    ApiPendingActions::Instance().addAction(makeRef<EnergyStatusSaveAction>(stale));

    sync();
    EXPECT_EQ(energy(), 30);
    EXPECT_EQ(manager().maxEnergy().value(), 110);
    EXPECT_FALSE(player().mergeData->energyInfo->hasBoughtEnergy());
}

TEST_F(EnergyTest, ARefillFliesTheHundredItGrantsEvenBelowALargerMaximum) {
    Layouts::define("flights_scene", R"(
        <gameScene with="FlightsScene">
          <counter name="counter" with="TestCounter"/>
          <prizeLayers/>
        </gameScene>)");
    await(LoadingTasksExtensions::executeTask(
        GameScene::getBasicOpenSceneLoadingTask<FlightsScene>("flights_scene", {})));
    auto& flightsScene = dynamic_cast<FlightsScene&>(*GameScene::activeScene());
    manager().setExtraEnergy("battlePass", 50);
    // Empties the full 150, so a refill up to the maximum would show as 150 instead of 100.
    manager().useEnergy(150);
    CrystalsManager::Instance().cheatAddCrystals(20);

    EnergyPopUp::createPopUp(flightsScene, false, [](EnergyPopUp&) {});
    tap(*dynamic_cast<EnergyPopUp&>(settledPopUp()).refillButton().sceneObject().asWidget());
    runFor(1);
    ASSERT_EQ(flightsScene.flights.size(), 1U);
    EXPECT_NE(dynamic_cast<EnergyTransactionItem*>(flightsScene.flights[0].get()), nullptr);
    EXPECT_EQ(flightsScene.flights[0]->amount(), 100);
}

} // namespace
