/*
 * Reads the content tables of the events and the economy and checks the rules that the game's code
 * relies on: rewards that pay something, items known to the catalog, thresholds that rise and
 * figures that add up. The first test pins down how one reward is parsed from JSON; the others
 * walk the real tables row by row and pass each reward to expectSound. Most loops carry the
 * previous row's value along, so the order of the rows in a table matters. A table edit that
 * breaks such a rule fails here with the row's name or kind.
 */
#include "economy/rewards/event_tables.h"

#include "app/content/content_file.h"
#include "catalog/merge_item_quantity.h"
#include "economy/rewards/table_figure.h"
#include "events/halloween/halloween_event_manager.h"
#include "platform/base/clock.h"
#include "support/loaded_game.h"

#include <algorithm>
#include <set>

namespace {

using EventTables::benefit;
using EventTables::benefitAt;
using EventTables::file;

std::vector<JSONObject> rowsOf(const JSONObject& table, std::string_view key) {
    return table.get<std::vector<JSONObject>>(key);
}

// Turns a table's date text into UTC milliseconds, so that windows compare as plain numbers
// whatever the local time zone.
std::int64_t startOf(const std::string& date) {
    return EventTables::date(date).toUtcMs();
}

/// What every reward of the tables must be: something, and of items that the catalog has.
void expectSound(const TransactionBenefit& reward, const std::string& where) {
    // These checks are EXPECT and not ASSERT, so one run reports every bad item of a reward, and
    // the caller's loop goes on to the next row.
    EXPECT_TRUE(reward.hasBenefits()) << where << " pays nothing";
    for (const MergeItemBenefit& item : reward.mergeItems) {
        EXPECT_NE(item.item(), nullptr) << where << " names " << item.mergeItemSerializationId;
        EXPECT_GT(item.amount, 0) << where;
    }
}

using EventTablesTest = LoadedGameTest;

} // namespace

TEST_F(EventTablesTest, ARewardReadsEveryKindOfPrize) {
    const TransactionBenefit reward = benefit(JSONObject(R"({
        "coins": 100, "crystals": 25, "energy": 50, "tickets": 250, "unlimitedEnergyMinutes": 10,
        "avatars": ["christmas-event-1"], "balances": {"lollipop": 10},
        "items": {"booster-split-item:2": 2, "chest-gift-energy:0": 1},
        "decors": {"episode-avatar": [[26, 15], [2, 66]]}})"));
    EXPECT_EQ(reward.coins, 100);
    EXPECT_EQ(reward.crystals, 25);
    EXPECT_EQ(reward.energy, 50);
    EXPECT_EQ(reward.tickets, 250);
    // The table gives minutes and the reward holds milliseconds: 10 * 60 * 1000 = 600,000.
    EXPECT_EQ(reward.unlimitedEnergy, 600'000);
    EXPECT_EQ(reward.avatars, std::vector<std::string>{"christmas-event-1"});
    EXPECT_EQ(reward.balances.getBalance("lollipop"), 10);
    ASSERT_EQ(reward.mergeItems.size(), 2u);
    // The number after the colon belongs to the item's id; the amount is the value beside it. Both
    // are 2 here, and the item lands in the "main" category.
    EXPECT_EQ(reward.mergeItems[0], (MergeItemBenefit{{"booster-split-item:2", 2}, "main"}));
    EXPECT_EQ(reward.mergeItems[1].mergeItemSerializationId, "chest-gift-energy:0");
    ASSERT_EQ(reward.tasksDecors.size(), 2u);
    // Each pair in the table is the task's id and then the server's id, under the world's name:
    // [26, 15] is task 26 with server id 15.
    EXPECT_EQ(reward.tasksDecors[0],
              (DecorId{.taskId = 26, .worldId = "episode-avatar", .serverId = 15}));
    // A missing reward reads as an empty one without an error, which is why expectSound has to
    // insist on benefits. A date that cannot be read does throw.
    EXPECT_FALSE(benefitAt(JSONObject(), "gift").hasBenefits());
    EXPECT_THROW(EventTables::date("December"), ContentError);
}

TEST_F(EventTablesTest, EachSeasonsWindowEndsAfterItStartsAndItsStagesRiseToAPrizeEach) {
    const JSONObject& table = file("season_pass");
    std::int64_t previousFinish = 0;
    int number = 0;
    for (const JSONObject& season : rowsOf(table, "seasons")) {
        SCOPED_TRACE(season.get<std::string>("id"));
        // Seasons are numbered 1, 2, 3 in the order of the rows; a gap, a repeat or a swapped row
        // fails.
        EXPECT_EQ(season.getInt("number"), ++number);
        const std::int64_t start = startOf(season.get<std::string>("start"));
        const std::int64_t finish = startOf(season.get<std::string>("finish"));
        EXPECT_LT(start, finish);
        // Equality is allowed: a season may start at the very moment the one before it finishes.
        // The first season is compared with 0 and so has no real lower limit.
        EXPECT_LE(previousFinish, start) << "the windows follow each other";
        EXPECT_GT(season.getInt("days"), 0);
        previousFinish = finish;
    }
    const auto stages = rowsOf(table, "stages");
    // The first stage must ask for no points and each later one for more than zero. Points are
    // increments: with 0, 10 and 15, the third stage is reached at 25 in total.
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        const std::string where = "stage " + std::to_string(stage);
        // Each stage's points come on top of the one before: the thresholds rise.
        EXPECT_EQ(stages[stage].getInt("points") > 0, stage > 0) << where;
        expectSound(benefitAt(stages[stage], "free"), where + " free");
        expectSound(benefitAt(stages[stage], "gold"), where + " gold");
    }
    for (const JSONObject& row : rowsOf(table, "milestoneStages")) {
        const std::string where = "milestone stage " + std::to_string(row.getInt("stage"));
        // Stops the test at once, because the stage number is used as an index into stages just
        // below.
        ASSERT_LT(row.getInt("stage"), static_cast<int>(stages.size())) << where;
        // A milestone row replaces the prizes of an ordinary stage but repeats its points, so the
        // two rows must be edited together.
        EXPECT_EQ(row.getInt("points"),
                  stages[static_cast<std::size_t>(row.getInt("stage"))].getInt("points"))
            << where << " keeps its threshold";
        expectSound(benefitAt(row, "free"), where);
        expectSound(benefitAt(row, "gold"), where);
        // The milestone key is optional; where it is present, it lists variants that each carry a
        // reward of their own.
        if (row.hasKey("milestone")) {
            for (const JSONObject& variant : rowsOf(row, "milestone")) {
                expectSound(benefitAt(variant, "reward"), where + " variant");
            }
        }
    }
    for (const JSONObject& prize : rowsOf(table, "grandPrizes")) {
        // The row is itself the reward, so it goes to benefit directly and not through a key with
        // benefitAt.
        expectSound(benefit(prize), "a grand prize");
    }
    expectSound(benefitAt(table, "dailyPrize"), "the daily prize");
}

TEST_F(EventTablesTest, ChristmasAndHalloweenStagesRiseAndEachHasItsPrize) {
    const JSONObject& christmas = file("christmas");
    EXPECT_GT(christmas.get<JSONObject>("calendar").getInt("days"), 0);
    expectSound(benefitAt(christmas, "initialGift"), "Christmas's gift");
    const auto shop = rowsOf(christmas, "shop");
    std::set<int> indexes;
    for (const JSONObject& offer : shop) {
        // insert reports false in second when the index is already in the set, which catches two
        // offers that share one.
        EXPECT_TRUE(indexes.insert(offer.getInt("index")).second) << "one index an offer";
        EXPECT_GT(offer.getInt("price"), 0);
        expectSound(benefit(offer), "an offer");
    }
    int purchases = 0;
    for (const JSONObject& stage : rowsOf(christmas, "stages")) {
        // Stages count purchases made so far, not further ones, so each must exceed the last. A
        // shop of 12 offers could have stages at 3, 7 and 12, and the final one must equal the
        // number of offers.
        EXPECT_GT(stage.getInt("purchases"), purchases);
        purchases = stage.getInt("purchases");
        expectSound(benefitAt(stage, "reward"), "a Christmas stage");
    }
    EXPECT_EQ(purchases, static_cast<int>(shop.size())) << "the last stage is the whole shop";

    const JSONObject& halloween = file("halloween");
    expectSound(benefitAt(halloween, "initialGift"), "Halloween's gift");
    expectSound(benefitAt(halloween, "candyBag"), "the candy bag");
    int candies = 0;
    int level = 0;
    for (const JSONObject& stage : rowsOf(halloween, "stages")) {
        // Levels start at 1 and rise by one in row order, while the candies needed rise by any
        // positive amount.
        EXPECT_EQ(stage.getInt("level"), ++level);
        EXPECT_GT(stage.getInt("candies"), candies);
        candies = stage.getInt("candies");
        const TransactionBenefit reward = benefitAt(stage, "reward");
        expectSound(reward, "a Halloween stage");
        EXPECT_GT(stage.getInt("shown"), 0);
        // At least one decor is shown, and no more than the stage's reward really holds.
        EXPECT_LE(stage.getInt("shown"), static_cast<int>(reward.tasksDecors.size()));
    }
    // The limit is a constant in the code while the stages are in the table, so changing the last
    // stage means changing both.
    EXPECT_EQ(candies, HalloweenEventManager::MAX_CANDIES_TO_GET)
        << "the full bag is the last stage";
}

TEST_F(EventTablesTest, TheSmallerTablesPaySomethingWithinTheirBounds) {
    expectSound(benefitAt(file("train"), "orderPrize"), "a train order");
    expectSound(benefitAt(file("independence_day"), "freeGift"), "the Independence Day gift");
    expectSound(benefitAt(file("premiere"), "ticketsReward"), "the premiere's reward");
    for (const JSONObject& pack : rowsOf(file("premiere"), "ticketPacks")) {
        EXPECT_GT(pack.getInt("tickets"), 0);
        // A pack may cost nothing, but it must hold at least one ticket.
        EXPECT_GE(pack.getInt("price"), 0);
    }
    const JSONObject& rush = file("gift_rush");
    EXPECT_FALSE(rush.readArrayString("steps").empty());
    expectSound(benefitAt(rush, "freeGift"), "Gift Rush's free gift");
    expectSound(benefitAt(rush, "videoGift"), "Gift Rush's gift for a video");
    for (const JSONObject& kind : rowsOf(file("free_video_prize"), "rewards")) {
        EXPECT_GT(kind.getInt("least"), 0);
        // An equal least and most is valid and means a fixed amount; the step must still be
        // positive.
        EXPECT_LE(kind.getInt("least"), kind.getInt("most"));
        EXPECT_GT(kind.getInt("step"), 0);
    }
}

TEST_F(EventTablesTest, TheLotteryTheGemsBankAndTheEnergyRiseAndAddUp) {
    // Every ticket of a set has a price and a prize, and the top prize is the largest.
    const JSONObject& lottery = file("energy_lottery");
    const int tickets = lottery.getInt("ticketsInASet");
    // The prices are listed one per ticket of the set. They may repeat but must not fall.
    EXPECT_EQ(static_cast<int>(lottery.readArrayInt("scratchPrices").size()), tickets);
    EXPECT_TRUE(std::ranges::is_sorted(lottery.readArrayInt("scratchPrices")));
    float chances = 0;
    for (const JSONObject& draw : rowsOf(lottery, "draws")) {
        EXPECT_FALSE(draw.readArrayInt("prizes").empty());
        for (const int prize : draw.readArrayInt("prizes")) {
            EXPECT_GT(prize, 0);
            // Strictly less: an ordinary draw may not even equal the top prize, which is listed
            // apart from the draws.
            EXPECT_LT(prize, lottery.getInt("topPrize"));
        }
        chances += draw.getFloat("chance");
    }
    // The chances are summed as floats, so rounding can leave the total slightly off 1; the
    // tolerance allows for that and still catches a wrong table.
    EXPECT_NEAR(chances, 1.f, 1e-5f);

    // A bank's free prizes come before it is full, and each stage holds more than the one below.
    int lastFull = 0;
    for (const JSONObject& stage : rowsOf(file("gems_bank"), "stages")) {
        const std::vector<int> prizes = stage.readArrayInt("freePrizesAt");
        EXPECT_TRUE(std::ranges::is_sorted(prizes));
        // The list has just been checked to be sorted, so comparing its last entry with the full
        // mark covers all the others.
        EXPECT_LT(prizes.back(), stage.getInt("maxCrystals"));
        EXPECT_LT(stage.getInt("minCrystals"), stage.getInt("maxCrystals"));
        EXPECT_GT(stage.getInt("maxCrystals"), lastFull);
        EXPECT_GT(stage.getInt("days"), 0);
        lastFull = stage.getInt("maxCrystals");
    }
    // A multiplier of exactly 1 would make the special offer the same as the ordinary one.
    EXPECT_GT(file("gems_bank").getFloat("specialOfferMultiplier"), 1.f);

    const JSONObject& energy = file("energy");
    EXPECT_TRUE(std::ranges::is_sorted(energy.readArrayInt("refillPrices")));
    EXPECT_GT(energy.getInt("refillPriceStep"), 0);

    const JSONObject& sale = file("weekend_sale");
    EXPECT_GT(sale.getLong("lengthMs"), 0);
    EXPECT_GT(sale.getFloat("bonusShare"), 0.f);

    // A figure that its file lacks stops the game rather than reading as nothing.
    EXPECT_EQ(EventTables::Figure<int>("energy", "mostBeforeExtras").value(),
              energy.getInt("mostBeforeExtras"));
    EXPECT_THROW(EventTables::Figure<int>("energy", "mostAfterExtras").value(), ContentError);
}
