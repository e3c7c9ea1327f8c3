/*
 * Checks how a prize flies to its counter: how its amount is shared among the flying pieces, and
 * what the counter shows meanwhile. The tests start a flight with fly() or
 * startReverseAnimation(), and params() gathers the reported shares and finishes in the fixture.
 * The scene's counter keeps a list of the values it has shown, which the tests compare in order.
 */
#include "app/prizes/prize_flying_piece.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class TestPrize : public ITransactionItem {
public:
    TestPrize(int64_t amount, AmountType type) : amount_(amount), type_(type) {}

    int64_t amount() const override { return amount_; }
    AmountType amountType() const override { return type_; }
    std::string itemName() const override { return "Coins"; }
    IPrizeDestination* getDestination(IScenePrizeDestinations& scene) const override {
        return scene.itemsPrizeDestination();
    }
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override {
        return PrizeFlyingPiece::create(parent, PrizePieceType::Coins);
    }

private:
    int64_t amount_;
    AmountType type_;
};

class PrizeFlightsTest : public SceneTest {
protected:
    SceneAnimationViewerParams params() {
        return {.onOnePortionAdded = [this](int64_t share) { shares.push_back(share); },
                .onAnimationFinished = [this] { ++finishes; }};
    }

    Task<void> fly(int64_t amount, AmountType type = AmountType::Quantity) {
        return PrizeDestinations::startAnimation(makeRef<TestPrize>(amount, type), params());
    }

    size_t piecesInFlight() { return scene->viewer->sceneObject().children().size(); }

    std::vector<int64_t> shares;
    int finishes = 0;
};

TEST_F(PrizeFlightsTest, AmountIsSplitIntoAtMostFivePieces) {
    // A share is the amount divided by five, rounded down but at least 1, and the last piece takes
    // the remainder: 12 gives 2 four times, then 12 - 8 = 4. An amount of 0 reports no share, yet
    // still one finish.
    const std::pair<int, std::vector<int64_t>> cases[] = {
        {0, {}}, {3, {1, 1, 1}}, {7, {1, 1, 1, 1, 3}}, {12, {2, 2, 2, 2, 4}}};
    for (const auto& [amount, expected] : cases) {
        await(fly(amount));
        EXPECT_EQ(std::exchange(shares, {}), expected);
        EXPECT_EQ(std::exchange(finishes, 0), 1);
    }
}

TEST_F(PrizeFlightsTest, CounterIsLiftedInPlaceAndCountsUpAsPiecesLand) {
    SceneObject& counter = scene->counter->sceneObject();
    const Vec2 place = counter.worldPosition();
    // The balance already contains the prize, so the counter steps back by 12 to 100 and climbs
    // with each share. The 500 set in mid-flight is shown only after the last piece.
    scene->counter->setBalance(112);
    const Task<void> flight = fly(12);
    runFor(0.4);
    EXPECT_EQ(piecesInFlight(), 5u);
    EXPECT_TRUE(scene->topDepthPanel()->contains(counter));
    EXPECT_EQ(counter.worldPosition(), place);

    scene->counter->setBalance(500);
    await(flight);
    runFor(0.5);
    EXPECT_THAT(scene->counter->shown, ElementsAre(0, 112, 100, 102, 104, 106, 108, 112, 500));
    EXPECT_EQ(counter.parent()->name(), "bar");
    EXPECT_EQ(counter.worldPosition(), place);
}

TEST_F(PrizeFlightsTest, ReverseFlightCountsDownAndADurationCountsNothing) {
    scene->counter->setBalance(10);
    runFrames();
    // A duration is reported as one whole share and leaves no entry among the shown values.
    await(fly(3'600'000, AmountType::Time));
    await(PrizeDestinations::startReverseAnimation(makeRef<TestPrize>(2, AmountType::Quantity),
                                                   params()));

    EXPECT_THAT(shares, ElementsAre(3'600'000, 1, 1));
    EXPECT_THAT(scene->counter->shown, ElementsAre(0, 10, 9, 8));
}

TEST_F(PrizeFlightsTest, FlightEndsAtOnceWhenItsDestinationDisappears) {
    const Task<void> flight = fly(12);
    runFor(0.2);
    // Losing the bar cuts the flight short, but the shares are still reported in full and add up
    // to 12.
    scene->sceneObject().get("bar").destroy();
    runFor(0.2);

    EXPECT_TRUE(flight.isDone());
    EXPECT_THAT(shares, ElementsAre(2, 2, 2, 2, 4));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(piecesInFlight(), 0u);
}

} // namespace
