/*
 * Drives a running server through a client: batches of parcels go in, and the player's state in
 * the reply shows what the server counted. Most tests put parcels that must count and parcels that
 * must be refused into one batch, then compare balances with sums worked out beside it and the
 * errors with the number of refusals. Many expected amounts are read from the server's own tables,
 * so they follow a change of the tables. State carries over between the updates of a test, so
 * later sums build on earlier ones, and takeErrors() counts from its previous call. Balances that
 * only a payment brings are added before refuseCheats(), after which the server refuses them from
 * a client.
 */
#include "core/codec/base64.h"
#include "economy/daily_bonus/daily_bonus_rewards.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "server/actions/benefits.h"
#include "server/actions/grants.h"
#include "server/actions/reward_sources.h"
#include "server/season_calendar.h"
#include "server/settings.h"
#include "server/storage/storage.h"
#include "support/server_test.h"

#include <fmt/core.h>
#include <httplib.h>
#include <openssl/hmac.h>

namespace {

// Three of the six parcels leave an error: the unknown action, the empty object and the coins
// given as text. The second copy of the repeated parcel is dropped without one, so a client may
// send its queue again without harm.
TEST_P(ServerTest, ABadActionIsSkippedAndARepeatedOneCountsOnce) {
    client.logIn("mb-1");
    // Built once and sent twice on purpose. Two parcels built apart with equal content count as
    // two, as the paired grants in later tests show, so calling addCoins(10) twice in the batch
    // would not test a repeat.
    const JSONObject repeated = addCoins(10);
    const JSONObject reply =
        client.update({repeated, parcel("no.such.action", {}), repeated, JSONObject(),
                       parcel("economics.coins.add-coins", {{"coins", "many"}}), addCoins(1)});
    // 10 from the repeated parcel, counted once, and 1 from the last one, which still counts
    // although bad parcels stand before it.
    EXPECT_EQ(coinsOf(reply), 11);
    EXPECT_EQ(takeErrors().size(), 3u);
}

// The refused parcels go first, while the player has only what a new record holds, and the honest
// ones follow. The closing spends bring the balances to known values, so a refused parcel that
// counted after all, or an honest one that did not, shows in the sums as well as in the error
// count.
TEST_P(ServerTest, TheEconomyThatAClientClaimsIsReplayedAndCheckedAlone) {
    const auto crystalsOf = [](const JSONObject& reply) {
        const auto player = reply.get<JSONObject>("data").get<JSONObject>("player");
        return player.get<JSONObject>("coreData").getInt("crystals");
    };
    // A daily bonus spin carries the gift that the client says it won. The server has to compare
    // it with its own gifts, which is why the same lambda builds both the honest spins and the one
    // for a thousand million coins.
    const auto spin = [](const TransactionBenefit& gift) {
        return parcel("economics.daily-bonus.get-reward",
                      {{"gift", gift}, {"state", JSONObject()}});
    };
    const JSONObject tooRich{{"crystals", 1'000'000'000}};
    // Each entry has to be refused by itself, since the error count is compared with the size of
    // this list. Some depend on the new player's state: spending 26 crystals fails because a new
    // record holds 25, and taking a ticket fails because there are none.
    const std::vector<JSONObject> attacks = {
        parcel("economics.crystals.cheats-add-crystals", {{"crystals", 1'000'000}}),
        parcel("economics.coins.use-coins", {{"coins", -500}}),
        parcel("economics.coins.add-coins", {{"coins", -5}}),
        parcel("economics.crystals.use-crystals", {{"crystals", 26}}),
        parcel("economics.balances.subtract", {{"currency", "tickets"}, {"amount", 1}}),
        // Bought slots, recharges and the premiere's hours come with a payment, never from the
        // client.
        parcel("economics.balances.add", {{"currency", "inventorySlotItem"}, {"amount", 20}}),
        parcel("economics.balances.add", {{"currency", "rechargeOffer"}, {"amount", 1}}),
        parcel("economics.balances.add", {{"currency", "extendZovorozev"}, {"amount", 72}}),
        parcel("economics.transactions.buy-inner-product",
               {{"productId", "crystals"}, {"crystalsPrice", 0}, {"benefit", tooRich}}),
        parcel("economics.daily-bonus.get-reward", {{"gift", tooRich}}),
        spin(TransactionBenefit{.coins = 1'000'000'000}),
    };
    // Has to come before the login and the batch: the cheats-add-crystals parcel is an error only
    // on a server set this way, and the end of the test shows the other setting taking the same
    // action.
    refuseCheats();
    client.logIn("mb-1");
    std::vector<JSONObject> batch = attacks;
    batch.push_back(oldGamesCoins(7));
    // A free gift's balance the client adds itself.
    batch.push_back(parcel("economics.balances.add",
                           {{"currency", "independence_day_reward_colected"}, {"amount", 1}}));
    // Starts at the 25 crystals of a new record and grows by the crystals of each gift sent, so it
    // ends as the exact balance the server should hold before the spend.
    int crystals = 25;
    for (const DailyBonusSector sector : enumValues<DailyBonusSector>()) {
        for (const int times : {1, 2}) {
            // The gift comes from the same function that defines the rewards, so the spins stay
            // honest when the rewards change. Each sector is sent with both values of times.
            const TransactionBenefit gift = DailyBonusRewards::getGift(sector, times);
            batch.push_back(spin(gift));
            crystals += gift.crystals;
        }
    }
    // Spends the whole expected sum. Were one gift with crystals refused, this spend would exceed
    // the balance and be refused too, leaving crystals over and one error too many.
    batch.push_back(parcel("economics.crystals.use-crystals", {{"crystals", crystals}}));
    batch.push_back(parcel("economics.coins.use-coins", {{"coins", 2}}));
    const JSONObject reply = client.update(batch);
    EXPECT_EQ(crystalsOf(reply), 0);
    // 7 coins from the older game's parcel less the 2 spent. The sum leaves no room for coins from
    // a gift, so a daily bonus that paid coins would have to be added here.
    EXPECT_EQ(coinsOf(reply), 5);
    EXPECT_EQ(takeErrors().size(), attacks.size());

    // A developer's server takes the cheats.
    backend.emplace(options());
    // The rebuilt backend has its own address, and the client has to take it over before it logs
    // in again.
    client.url = backend->url();
    client.logIn("mb-1");
    // The player's record outlasts the rebuilt server. The spend above left 0 crystals, so the
    // result is exactly 1,000,000; a fresh record would have given 1,000,025.
    EXPECT_EQ(crystalsOf(client.update(
                  {parcel("economics.crystals.cheats-add-crystals", {{"crystals", 1'000'000}})})),
              1'000'000);
}

// A reward names its task as board, chain and index, and the server pays it only if the amount
// matches its table and the task is not yet paid in this round. The first part checks single
// rewards in one batch, the second goes round an unlimited chain.
TEST_P(ServerTest, ABoardTasksCoinsAreThoseOfTheServersTableAndPaidOnce) {
    const auto reward = [](std::string_view task, int coins) {
        return parcel("economics.coins.add-coins", {{"coins", coins}, {"boardTask", task}});
    };
    const std::vector<JSONObject> forged = {
        reward("task.main.0.0", 20),        // paid already
        reward("task.main.0.1", 1'000'000), // not what the task pays
        reward("task.main.0.4", 20),        // past the chain's end
        reward("task.main.999.0", 20),      // no such chain
        reward("task.event.0.0", 20),       // no board but the main one pays coins
        reward("task.main.0", 20),
    };
    client.logIn("mb-1");
    // The true reward has to stand before the forged ones: the first of those is the same reward
    // in a parcel of its own, and is refused only because this one has been paid.
    std::vector<JSONObject> batch = {reward("task.main.0.0", 20)};
    batch.insert(batch.end(), forged.begin(), forged.end());
    // An older game's reward, queued before rewards named their source, counts as it always did.
    batch.push_back(oldGamesCoins(7));
    // Tasks 1 and 2 of the chain were not paid before this one, and it still counts: the server
    // does not ask for the rewards of a chain in order.
    batch.push_back(reward("task.main.0.3", 80));
    // 20 for task 0, 7 from the older game's parcel and 80 for task 3 make 107.
    EXPECT_EQ(coinsOf(client.update(batch)), 107);
    EXPECT_EQ(takeErrors().size(), forged.size());

    // Round an unlimited chain twice: it pays again after its last task, each task once a round.
    const auto chains = server::Settings::boardTasks().get<std::vector<JSONObject>>("chains");
    const auto unlimited = std::ranges::find_if(
        chains, [](const JSONObject& chain) { return chain.getBool("unlimited"); });
    // The rest of the test reads through this iterator, so it has to stop here if the table has no
    // unlimited chain.
    ASSERT_NE(unlimited, chains.end());
    const auto tasks = unlimited->get<std::vector<JSONObject>>("tasks");
    int coins = 107;
    // Two rounds are the fewest that show a chain paying again: index 0 is refused a second time
    // while round one is open, and pays once more after the last index has been paid.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t index = 0; index < tasks.size(); ++index) {
            const int pays = tasks[index].getInt("coins");
            const std::string name = fmt::format("task.main.{}.{}", unlimited->getInt("id"), index);
            coins += pays;
            // Each update holds two separate parcels for one task. The first pays and the second
            // is refused, so the total grows by pays and not by twice that.
            EXPECT_EQ(coinsOf(client.update({reward(name, pays), reward(name, pays)})), coins);
        }
    }
    // One refused copy for each task in each of the two rounds. A chain of 5 tasks, for example,
    // leaves 10 errors.
    EXPECT_EQ(takeErrors().size(), 2 * tasks.size());
}

// Approving a variant needs it to be one of the task's own and, if it has a price, to have been
// bought. The first batch checks this before the purchase and the second after it, on the same
// player.
TEST_P(ServerTest, ATaskShowsOnlyAVariantOfItsOwnAndAPaidOneOnceItIsHad) {
    constexpr std::string_view WORLD = "episode-1";
    const auto approve = [](int task, int serverId, std::string_view world = "episode-1") {
        return parcel("world.tasks.approve-task",
                      {{"worldId", world}, {"taskId", task}, {"serverId", serverId}});
    };
    // Gives the variant that the reply shows for a task of WORLD, or 0 when the world or the task
    // is not in the player's record. A refused approval can therefore be told from one that
    // counted.
    const auto shownOf = [&](const JSONObject& reply, int task) {
        for (const JSONObject& world : reply.get<JSONObject>("data")
                                           .get<JSONObject>("player")
                                           .get<JSONObject>("worlds")
                                           .get<std::vector<JSONObject>>("worldsList")) {
            for (const JSONObject& each : world.get<std::vector<JSONObject>>("tasks")) {
                if (world.getString("worldId") == WORLD && each.getInt("taskId") == task) {
                    return each.getInt("serverId");
                }
            }
        }
        return 0;
    };
    // A task with a free variant and one for crystals, as content/story/ has it.
    int task = 0;
    int free = 0;
    int paid = 0;
    // Looks for the first row that can serve both halves of the test. The price must be payable in
    // crystals and be at most 25, the balance of a new player, because the purchase later in the
    // test has to succeed without any grant.
    for (const JSONObject& row : server::Settings::mapTasks().get<std::vector<JSONObject>>(WORLD)) {
        const auto prices = row.get<std::vector<JSONObject>>("pdp");
        const auto forCrystals = std::ranges::find_if(prices, [](const JSONObject& price) {
            return price.getInt("pm") == 4 && price.getInt("pr") <= 25;
        });
        const auto variants = row.get<std::vector<JSONObject>>("si");
        if (forCrystals != prices.end() && !variants.empty()) {
            task = row.getInt("ti");
            free = variants.front().getInt("se");
            paid = forCrystals->getInt("se");
            break;
        }
    }
    // 0 means that the search found no fitting row. Without this stop the parcels would name a
    // task that the table may not have, and the refusals would prove nothing.
    ASSERT_NE(task, 0);
    // The checks of which variant is shown rest on the two being different.
    ASSERT_NE(free, paid);

    client.logIn("mb-1");
    // One refusal for each cause: a variant that the task lacks, a paid one not yet bought, and a
    // task that the world lacks. The last uses a valid variant number, so only the task can be at
    // fault.
    const std::vector<JSONObject> refused = {approve(task, 999), approve(task, paid),
                                             approve(9999, free)};
    std::vector<JSONObject> batch = refused;
    batch.push_back(approve(task, free));
    EXPECT_EQ(shownOf(client.update(batch), task), free);
    EXPECT_EQ(takeErrors().size(), refused.size());

    // Bought, it may be shown; and a world that the game cannot show is taken as it comes.
    const JSONObject buy = parcel("world.tasks.buy-new-decor",
                                  {{"worldId", WORLD}, {"taskId", task}, {"serverId", paid}});
    // The purchase stands before the approval in the same batch, since parcels are applied in
    // order and the approval looks for the bought variant.
    EXPECT_EQ(
        shownOf(client.update({buy, approve(task, paid), approve(1, 5, "no-such-world")}), task),
        paid);
    EXPECT_TRUE(takeErrors().empty());
}

// Each source has a table that fixes the currency, the amount and, for a bonus, that it pays once.
// The honest grants match their tables exactly, and most of the forged ones differ from an honest
// one in a single point, so that each check is tried by itself.
TEST_P(ServerTest, AGrantIsCheckedAgainstTheTableOfTheSourceThatItNames) {
    const auto grant = [](std::string_view currency, int amount, std::string_view source,
                          std::string_view id) {
        // The action follows from the currency, and the amount is stored under the currency's own
        // name, so one lambda can build a grant in the wrong currency for the same source.
        const bool isCoins = currency == "coins";
        return parcel(isCoins ? "economics.coins.add-coins" : "economics.crystals.add-crystals",
                      {{currency, amount}, {"source", source}, {"sourceId", id}});
    };
    const auto balancesOf = [](const JSONObject& reply) {
        const auto core =
            reply.get<JSONObject>("data").get<JSONObject>("player").get<JSONObject>("coreData");
        return std::pair{core.getInt("coins"), core.getInt("crystals")};
    };
    // What the tables say: an item's pay and sell price, a map task's milestone, an episode's
    // reveal.
    const JSONObject& items = server::Settings::boardItems();
    // The amounts are read from the server's tables and not written out, so the honest grants and
    // the sums below still agree after a change of prices.
    const int picked =
        items.get<JSONObject>("pays").get<JSONObject>("coins-item:2").getInt("coins");
    const int sold = items.get<JSONObject>("sellPrices").getInt("makeup-item:1");
    const auto episodeOne = server::Settings::mapTasks().get<JSONArray>("episode-1");
    // Finds the row whose ti is 8, the task that the source id episode-1.t8 names below. value()
    // throws if the row is gone, which ends the test here and not with a puzzling sum later.
    const int milestone = server::findIn(episodeOne, "ti", JSONType::of(8))
                              .value()
                              .get<JSONObject>("mb")
                              .getInt("crystals");
    const int revealed =
        server::Settings::episodeRevealBonuses().get<JSONObject>("episode-1").getInt("crystals");
    // One check for all four amounts: the product is 0 as soon as one of them is. A grant of 0
    // would make the honest cases empty.
    ASSERT_GT(picked * sold * milestone * revealed, 0);

    const std::vector<JSONObject> honest = {
        grant("coins", picked, "MergePickFromBoard", "coins-item:2"),
        grant("crystals", 8, "MergePickFromBoard", "crystal-item:4"),
        grant("coins", sold, "MergeSell", "makeup-item:1"),
        grant("crystals", milestone, "EpisodeMilestoneBonus", "episode-1.t8"),
        grant("crystals", revealed, "EpisodeRevealBonus", "episode-1"),
    };
    // Two of these are refused only because the same bonus stands in the honest list, which has to
    // come first in the batch. The grant of picked crystals has the right amount and item but the
    // wrong currency.
    const std::vector<JSONObject> forged = {
        grant("coins", picked + 1, "MergePickFromBoard", "coins-item:2"),
        grant("coins", 1, "MergePickFromBoard", "makeup-item:0"), // pays nothing
        grant("crystals", picked, "MergePickFromBoard", "coins-item:2"),
        grant("coins", sold, "MergeSell", "coins-item:0"), // never sold
        grant("crystals", sold, "MergeSell", "makeup-item:1"),
        grant("crystals", milestone, "EpisodeMilestoneBonus", "episode-1.t8"), // paid already
        grant("crystals", milestone, "EpisodeMilestoneBonus", "episode-1.t9999"),
        grant("crystals", revealed, "EpisodeRevealBonus", "episode-1"), // paid already
        grant("crystals", revealed, "EpisodeRevealBonus", "no-such-episode"),
        grant("coins", 1'000'000, "NoSuchSource", ""),
        // A grant that names no source counts only up to what an older game's queue can hold.
        parcel("economics.crystals.add-crystals", {{"crystals", server::UNNAMED_CRYSTALS + 1}}),
    };
    client.logIn("mb-1");
    std::vector<JSONObject> batch = honest;
    batch.insert(batch.end(), forged.begin(), forged.end());
    const auto [coins, crystals] = balancesOf(client.update(batch));
    EXPECT_EQ(coins, picked + sold);
    // A new record's 25, then 8 for the crystal item, the milestone and the reveal. The unnamed
    // grant of one more than the allowance adds nothing, not even the part that would have fitted.
    EXPECT_EQ(crystals, 25 + 8 + milestone + revealed);
    EXPECT_EQ(takeErrors().size(), forged.size());

    // An older game's queue, whose grants named no source: taken up to the allowance, for good.
    const auto unnamed = [](int coins) {
        return parcel("economics.coins.add-coins", {{"coins", coins}});
    };
    // The allowance is a running total: all but one coin and then one more reach it exactly, and
    // both count. The forged batch held no unnamed coins, so it is still whole at this point.
    EXPECT_EQ(balancesOf(client.update({unnamed(server::UNNAMED_COINS - 1), unnamed(1)})).first,
              coins + server::UNNAMED_COINS);
    // One coin past the full allowance is refused. The balance stays, and this parcel is the
    // single error counted below.
    EXPECT_EQ(balancesOf(client.update({unnamed(1)})).first, coins + server::UNNAMED_COINS);
    EXPECT_EQ(takeErrors().size(), 1u);
}

// Runs through the sources in turn on one player: amounts from a table with limits, bonuses that a
// payment brought, a reward for each episode, a limit that starts again with time, and a share of
// what was spent. The totals in coins and crystals are carried from step to step, so a new step
// has to keep them right.
TEST_P(ServerTest, AnEventsOrAVideosRewardIsOneOfItsTablesAndABonusOnlyWhatItsPaymentBrought) {
    // A source with a limit pays that many times in its period; one without, any number of times.
    const auto grant = [](std::string_view currency, int amount, std::string_view source) {
        const bool isCoins = currency == "coins";
        return parcel(isCoins ? "economics.coins.add-coins" : "economics.crystals.add-crystals",
                      {{currency, amount}, {"source", source}});
    };
    const auto balance = [](std::string_view change, std::string_view currency, int amount) {
        return parcel(fmt::format("economics.balances.{}", change),
                      {{"currency", currency}, {"amount", amount}});
    };
    const auto coreOf = [](const JSONObject& reply) {
        return reply.get<JSONObject>("data").get<JSONObject>("player").get<JSONObject>("coreData");
    };
    const JSONObject& tables = server::Settings::eventRewards();
    // The most that one Gems Bank may pay. It is granted in full below, so the grant of 1 crystal
    // after it fails for want of a second bank.
    const int mostOfABank = tables.getInt("gemsBankMostCrystals");
    ASSERT_GT(mostOfABank, 0);

    // What payments brought: a Gems Bank, the first purchase's bonus and the weekend sale's.
    client.logIn("mb-1");
    // Stands before refuseCheats() because a client's own add of these balances is refused
    // afterwards, as the end of the forged list checks. The record keeps them through the second
    // login.
    client.update({balance("add", "piggyBank", 1),
                   balance("add", "firstPurchaseBonusCrystals", 125),
                   balance("add", "saleBonusInAppCrystals", 60)});
    refuseCheats();
    client.logIn("mb-1");

    // One of each table's amounts, as often as its limit allows, and the rewards as the game pays
    // them.
    std::vector<JSONObject> honest;
    std::vector<JSONObject> forged;
    // The totals that the honest grants should reach: no coins and 25 crystals in a new record.
    // Each honest grant added to the batch has to be added here as well.
    int coins = 0;
    int crystals = 25;
    for (const auto& [source, amounts] : tables.get<JSONObject>("amounts")) {
        if (source == "ZovorozevEvent" || source == "BattlePass" || source == "TrainShipments") {
            continue; // once an episode, below, and once a stage or an order, in their own test
        }
        const auto limit = tables.get<JSONObject>("limits").getObject(source);
        // A source without a limit is granted twice, which is enough to show that a repeat still
        // pays.
        const int times = limit ? limit->getInt("grants") : 2;
        for (const std::string_view currency : {"coins", "crystals"}) {
            // The list is empty where a source does not pay in this currency, and the steps below
            // then skip it.
            const std::vector<int> listed = amounts.as<JSONObject>().readArrayInt(currency);
            for (int time = 0; !listed.empty() && time < times; ++time) {
                honest.push_back(grant(currency, listed.back(), source));
                (currency == "coins" ? coins : crystals) += listed.back();
            }
            // A limit counts the grants of a source in both currencies together. With a limit of 3
            // and coins listed, three coin grants are honest and a fourth is forged; the break
            // then leaves crystals out, since the limit is already used up.
            if (!listed.empty() && limit) {
                forged.push_back(grant(currency, listed.back(), source)); // more often
                break;
            }
        }
    }
    // The order matters for two of the bonuses: the balance is spent first and the grant that it
    // pays for follows. The bank goes the other way, as its grant takes the bank and the spend
    // after it changes nothing and leaves no error.
    const std::vector<JSONObject> paid = {
        grant("crystals", 5, "CrystalsForVideo"),
        grant("crystals", mostOfABank, "PiggyBank"),
        balance("subtract", "piggyBank", 1), // the game's own spend of the bank, taken already
        balance("subtract", "firstPurchaseBonusCrystals", 125),
        grant("crystals", 125, "FirstPurchaseBonus"),
        balance("subtract", "saleBonusInAppCrystals", 60),
        grant("crystals", 60, "WeekendSaleEvent"),
    };
    honest.insert(honest.end(), paid.begin(), paid.end());
    crystals += 5 + mostOfABank + 125 + 60;

    // Added behind the grants that the loop found to be over their limits. Several entries would
    // be right amounts for someone who still had the bonus, so they have to follow the honest ones
    // that use it up.
    forged.insert(forged.end(), {
                                    grant("coins", 1'000'000, "GiftRush"),
                                    grant("crystals", 400, "GiftRush"),
                                    grant("crystals", 1, "HalloweenEvent"), // its prizes are items
                                    grant("coins", 999, "BattlePass"),
                                    grant("crystals", 6, "CrystalsForVideo"),
                                    grant("coins", 5, "CrystalsForVideo"),
                                    grant("crystals", 1, "PiggyBank"), // its one bank is paid
                                    grant("crystals", 1, "FirstPurchaseBonus"),
                                    grant("crystals", 1, "WeekendSaleEvent"),
                                    grant("crystals", 1, "CrystalsPayBackEvent"), // nothing spent
                                    grant("crystals", 25, "AcceptInvite"),
                                    grant("crystals", 40, "FriendInvite"),
                                    // Only payments bring these balances.
                                    balance("add", "piggyBank", 1),
                                    balance("add", "firstPurchaseBonusCrystals", 1000),
                                    balance("add", "saleBonusInAppCrystals", 1000),
                                });
    std::vector<JSONObject> batch = honest;
    batch.insert(batch.end(), forged.begin(), forged.end());
    const JSONObject core = coreOf(client.update(batch));
    EXPECT_EQ(core.getInt("coins"), coins);
    EXPECT_EQ(core.getInt("crystals"), crystals);
    EXPECT_EQ(takeErrors().size(), forged.size());
    // All three must end at 0: the honest grants used them up, and the forged adds did not fill
    // them again. The empty updates only read the state.
    for (const char* bought :
         {"piggyBank", "firstPurchaseBonusCrystals", "saleBonusInAppCrystals"}) {
        EXPECT_EQ(server::balanceOf(
                      client.update().get<JSONObject>("data").get<JSONObject>("player"), bought),
                  0)
            << bought;
    }

    // A time-limited episode pays for its tickets once; an older game named no episode.
    const auto episodeReward = [&](std::optional<std::string_view> episode) {
        JSONObject reward = grant("crystals", 50, "ZovorozevEvent");
        if (episode) {
            reward.get<JSONObject>("data").set("sourceId", *episode);
        }
        return reward;
    };
    const std::string episode = tables.readArrayString("episodeEvents").at(0);
    // Of the four rewards sent next, the first for the named episode and the one without an
    // episode pay 50 each. The repeat and the unknown episode are the two errors.
    crystals += 50 + 50;
    EXPECT_EQ(coreOf(client.update({episodeReward(episode), episodeReward(episode),
                                    episodeReward("no-such-episode"), episodeReward({})}))
                  .getInt("crystals"),
              crystals);
    EXPECT_EQ(takeErrors().size(), 2u);

    // A period later, a limited source pays again as often.
    const int prize = tables.get<JSONObject>("amounts")
                          .get<JSONObject>("FreeVideoPrize")
                          .readArrayInt("coins")
                          .front();
    // Moves the clock by the source's own period from the table, so that the limit used up in the
    // first batch is open again.
    Clock::advance(
        tables.get<JSONObject>("limits").get<JSONObject>("FreeVideoPrize").getLong("everyMs"));
    // Two grants are sent and one pays, so this step holds only while the table allows one
    // FreeVideoPrize grant in a period.
    EXPECT_EQ(coreOf(client.update({grant("coins", prize, "FreeVideoPrize"),
                                    grant("coins", prize, "FreeVideoPrize")}))
                  .getInt("coins"),
              coins + prize);
    EXPECT_EQ(takeErrors().size(), 1u);

    // The payback is a share of the crystals spent since the last one, which the server counts.
    const auto spend = [](int amount) {
        return parcel("economics.crystals.use-crystals", {{"crystals", amount}});
    };
    const auto payback = [&](int amount) {
        return grant("crystals", amount, "CrystalsPayBackEvent");
    };
    // The two spends of the next batch. The bonuses and the episode's rewards above have brought
    // the balance well over 200, so both succeed.
    crystals -= 200;
    // 150 and 50 spent allow a payback of 20, a tenth. 21 is over that and is refused without
    // using it up, 20 is paid, and then even 1 is too much because the count of spent crystals has
    // started again.
    EXPECT_EQ(coreOf(client.update({spend(150), spend(50), payback(21), payback(20), payback(1)}))
                  .getInt("crystals"),
              crystals + 20);
    EXPECT_EQ(takeErrors().size(), 2u);
}

namespace {

int energyOf(const JSONObject& reply) {
    return playerOf(reply)
        .get<JSONObject>("mergeData")
        .get<JSONObject>("energyInfo")
        .getInt("energy");
}

/// A save of the energy as the game sends it, or as an older game did, naming no grants.
JSONObject saveEnergy(int energy, bool grantsNamed = true) {
    // With grantsNamed false the field is missing, not set to false, so the parcel looks like one
    // from a game that did not know it.
    JSONObject data{{"energyInfo", JSONObject{{"energy", energy}}}};
    if (grantsNamed) {
        data.set("grantsNamed", true);
    }
    return parcel("merge.energy.save", data);
}

// Names a grant without setting the balance: it only raises what a later save may reach. The tests
// therefore send a save after their grants to see the effect.
JSONObject grantEnergy(int energy, std::string_view source, std::string_view id) {
    return parcel("merge.energy.grant", {{"energy", energy}, {"source", source}, {"sourceId", id}});
}

} // namespace

// A saved energy is held to a bound: the last known balance, what the timer has brought and the
// named grants since. A save above the bound is cut down to it without an error, while a wrong
// grant is an error and adds nothing. The steps follow one player, each from the balance that the
// one before it left.
TEST_P(ServerTest, ASavedEnergyIsWhatTheTimerAndTheNamedGrantsAllow) {
    const JSONObject table = server::Settings::eventRewards().get<JSONObject>("energy");
    const std::int64_t every = table.getLong("refillEveryMs");
    // The game's maximum and the extras that the game sets itself, which the server does not keep.
    const int most = table.getInt("most") + table.getInt("goldPassExtra") +
                     server::remoteAmount(client.settings, server::RemoteAmount::VipExtraEnergy);
    // What payments bring: a Gold pass, and the weekend sale's energy.
    client.logIn("en-1");
    // The Gold pass and the sale's energy are balances of payments, so they have to be in the
    // record before refuseCheats().
    client.update(
        {parcel("economics.balances.add", {{"currency", "battlePassGold"}, {"amount", 1}}),
         parcel("economics.balances.add", {{"currency", "saleBonusInAppEnergy"}, {"amount", 40}})});
    refuseCheats();
    client.logIn("en-1");

    // A new record may have refilled to the maximum. Spent, it refills a unit each period of the
    // server's clock, from a little before the full balance was saved.
    EXPECT_EQ(energyOf(client.update({saveEnergy(most + 1)})), most);
    EXPECT_EQ(energyOf(client.update({saveEnergy(0), saveEnergy(50)})), 2);
    // Ten periods bring 10 units on top of the 2 above, which makes 12, and the second save of 50
    // gets no more. The advance also gives the record the age that the two series of videos below
    // need.
    Clock::advance(10 * every);
    EXPECT_EQ(energyOf(client.update({saveEnergy(50), saveEnergy(50)})), 12);

    // Each named grant of its source's amount raises the next save's bound; a repeated parcel
    // counts once.
    const JSONObject item = grantEnergy(5, "MergePickFromBoard", "energy-item:1");
    // The order within this list matters: the crystals are spent before the refill that they pay
    // for, and the Gold pass and the sale's energy are taken before their grants. The repeated
    // item is one object sent twice, so it raises the bound by 5 and not by 10.
    const std::vector<JSONObject> honest = {
        item,
        item,
        grantEnergy(100, "EnergyPopUp", "energy-refill"), // the lesson's, free
        parcel("economics.crystals.use-crystals", {{"crystals", 20}}),
        grantEnergy(100, "EnergyPopUp", "energy-refill"), // for its price
        // Two series of two videos: the record is twenty minutes old, and a series waits fifteen.
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(150, "EnergyLottery", ""),
        grantEnergy(200, "ChristmasEvent", ""),
        // The Gold pass taken fills the energy up.
        parcel("economics.balances.subtract", {{"currency", "battlePassGold"}, {"amount", 1}}),
        grantEnergy(most, "BattlePass", "energy_refill"),
        grantEnergy(100, "BattlePass",
                    fmt::format("battle-pass-season-pass-9-{}:daily",
                                CivilTime::utc(Clock::nowMs()).year - 1)),
        // The weekend sale's energy, spent and turned into energy.
        parcel("economics.balances.subtract",
               {{"currency", "saleBonusInAppEnergy"}, {"amount", 40}}),
        grantEnergy(40, "WeekendSaleEvent", ""),
    };
    // One term for each honest grant, in the order of the list, with the repeated item counted
    // once. Together they come to 815 and the maximum.
    const int granted = 5 + 100 + 100 + 4 * 30 + 150 + 200 + most + 100 + 40;
    // Follows the honest grants because some entries have the right amount and fail only since the
    // free refill, the Gold pass, the sale's energy or the video series are used up by then. The
    // last two lack a source or have a negative amount.
    const std::vector<JSONObject> forged = {
        grantEnergy(6, "MergePickFromBoard", "energy-item:1"),
        grantEnergy(8, "MergePickFromBoard", "coins-item:2"), // pays coins
        grantEnergy(101, "EnergyPopUp", "energy-refill"),
        grantEnergy(100, "EnergyPopUp", "energy-refill"), // nothing paid for it
        grantEnergy(31, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"), // a third series too soon
        grantEnergy(151, "EnergyLottery", ""),
        grantEnergy(most, "BattlePass", "energy_refill"), // its one Gold pass is taken
        grantEnergy(most, "Vip", "energy_refill"),        // no subscription runs
        grantEnergy(7, "BattlePass", ""),
        grantEnergy(1, "WeekendSaleEvent", ""), // its bonus is spent
        grantEnergy(10, "NoSuchSource", ""),
        parcel("merge.energy.grant", {{"energy", 10}}),
        parcel("merge.energy.grant", {{"energy", -10}, {"source", "EnergyLottery"}}),
    };
    std::vector<JSONObject> batch = honest;
    batch.insert(batch.end(), forged.begin(), forged.end());
    // Asks for far more than the bound so that the reply shows the bound itself. It is no error,
    // which is why the count below equals the forged grants alone.
    batch.push_back(saveEnergy(1'000'000));
    // The 12 units from before and all that the honest grants brought.
    EXPECT_EQ(energyOf(client.update(batch)), 12 + granted);
    EXPECT_EQ(takeErrors().size(), forged.size());
    // Those grants are spent with the save: the next one has the timer only, which rests above
    // the maximum.
    EXPECT_EQ(energyOf(client.update({saveEnergy(1'000'000)})), 12 + granted);

    // Thirty days away: whatever the timer and the grants of the queue brought lands whole, and
    // once only.
    EXPECT_EQ(energyOf(client.update({saveEnergy(0)})), 0);
    Clock::advance(30LL * 24 * 60 * 60 * 1000);
    // The save of 20 in the middle must not lose what the absence brought: the maximum and the
    // later grant of 15 still land whole after it. The last save asks for one unit more and is
    // held at the same value, since nothing came in between.
    EXPECT_EQ(energyOf(client.update({grantEnergy(40, "EnergyLottery", ""), saveEnergy(20),
                                      grantEnergy(15, "EnergyLottery", ""), saveEnergy(most + 15),
                                      saveEnergy(most + 16)})),
              most + 15);
}

// Takes the server's own count out of a stored record and checks that the next save is accepted as
// it stands, once, and that the timer's bound applies from then on.
TEST_P(ServerTest, AnOlderGamesEnergyIsTakenOnceAsItStandsAndThenByTheTimer) {
    client.logIn("en-1");
    // The update creates the energy in the record and gives the player's id, which is needed below
    // to open that record directly in the store.
    const std::string id = playerOf(client.update({saveEnergy(10)})).get<std::string>("id");
    // As an older server kept the record: its energy, and no count of its own.
    backend.reset();
    {
        // Opens the same store that the server used: the Postgres database if the test runs on
        // one, else the SQLite file in the test's folder. The server has been ended before this,
        // and the block closes the storage before a server starts again.
        server::Storage storage(store.isPostgres() ? store.url()
                                                   : folder.path() + "/server.sqlite");
        server::Session session(storage);
        JSONObject record = session.lockPlayer(id).value();
        // Without this field the record looks as if the server had never counted the player's
        // rewards, which is the one state in which a save is taken unchecked.
        record.remove("rewardLedger");
        session.savePlayer(id, record, record.ToString());
        session.commit();
    }
    // Also brings back a server, since the one from before was ended above and the login needs
    // one.
    refuseCheats();
    client.logIn("en-1");
    // Its queue may hold what a long absence brought, with grants that it did not name.
    EXPECT_EQ(energyOf(client.update({saveEnergy(900, false)})), 900);
    // The save of 900 before it started the count. Spent to 0, the energy comes back only by the 2
    // units that the timer allows, even though these saves too name no grants.
    EXPECT_EQ(energyOf(client.update({saveEnergy(0, false), saveEnergy(900, false)})), 2);
}

// Tickets are added by the general balance action, so the named source is what tells an honest add
// from another. An add without a source draws on an allowance for the player's whole life.
TEST_P(ServerTest, TicketsComeOnlyFromTheSourcesThatPayThem) {
    const auto grant = [](int tickets, std::optional<std::string_view> source,
                          std::string_view id = {}) {
        // The sourceId is set only together with a source. A source that needs no id gets an empty
        // one, and a grant without a source has neither field.
        JSONObject data{{"currency", "tickets"}, {"amount", tickets}};
        if (source) {
            data.set("source", *source);
            data.set("sourceId", id);
        }
        return parcel("economics.balances.add", data);
    };
    const auto ticketsOf = [](const JSONObject& reply) {
        return server::balanceOf(playerOf(reply), "tickets");
    };
    refuseCheats();
    client.logIn("tk-1");
    const std::vector<JSONObject> honest = {
        grant(3, "MergePickFromBoard", "zovorozev-event-coins-item:1"),
        grant(120, "BoardTask", "task.zodidavid-iveda.0.4"), grant(500, "ZovorozevEvent"),
        grant(500, "ZovorozevEvent"), // the sale's packs are bought as often as the player likes
    };
    // Amounts one above the table's, an unknown source, too many unnamed tickets and the cheat
    // action. Each is refused whole: the grant of 4 where the table says 3 does not count as 3.
    const std::vector<JSONObject> forged = {
        grant(4, "MergePickFromBoard", "zovorozev-event-coins-item:1"),
        grant(121, "BoardTask", "task.zodidavid-iveda.0.4"),
        grant(501, "ZovorozevEvent"),
        grant(1'000, "NoSuchSource"),
        grant(server::UNNAMED_TICKETS + 1, std::nullopt), // more than an older game's queue holds
        parcel("economics.balances.cheats-add", {{"currency", "tickets"}, {"amount", 1'000}}),
    };
    std::vector<JSONObject> batch = honest;
    batch.insert(batch.end(), forged.begin(), forged.end());
    // 3, 120 and twice 500 make 1,123. The two grants of 500 are separate parcels, so both count.
    EXPECT_EQ(ticketsOf(client.update(batch)), 3 + 120 + 500 + 500);
    EXPECT_EQ(takeErrors().size(), forged.size());
    // An older game's unnamed tickets, up to the allowance over the player's life.
    EXPECT_EQ(ticketsOf(client.update(
                  {grant(server::UNNAMED_TICKETS, std::nullopt), grant(1, std::nullopt)})),
              3 + 120 + 500 + 500 + server::UNNAMED_TICKETS);
    // The refused grant above the allowance did not use any of it, so the whole allowance still
    // counted in this batch, and only the single ticket after it is an error.
    EXPECT_EQ(takeErrors().size(), 1u);
}

// Checks how often each kind of reward may be paid: a stage's free and gold rewards once each, a
// daily prize once for each day of the season, the grand one again and again, and a train order
// once for its number.
TEST_P(ServerTest, ASeasonPaysEachStageOnceADailyPrizeOnceADayAndATrainOrderOnce) {
    const auto grant = [](std::string_view currency, int amount, std::string_view source,
                          std::string_view id) {
        return parcel(currency == "coins" ? "economics.coins.add-coins"
                                          : "economics.crystals.add-crystals",
                      {{currency, amount}, {"source", source}, {"sourceId", id}});
    };
    const auto coreOf = [](const JSONObject& reply) {
        return playerOf(reply).get<JSONObject>("coreData");
    };
    // Last year's last season has begun, whatever the day.
    const std::int64_t now = Clock::nowMs();
    const std::string season =
        fmt::format("battle-pass-season-pass-9-{}", CivilTime::utc(now).year - 1);
    // The same function tells the season's start from its name, so the number of days below does
    // not rest on a date written out here. value() throws if the name gives no start.
    const std::int64_t start = server::seasonStartMs(season, now).value();
    const auto reward = [&](std::string_view what) { return fmt::format("{}:{}", season, what); };
    refuseCheats();
    client.logIn("sp-1");

    // Stage 0 is claimed twice, free and gold, and both pay because each is a reward of its own.
    // The gold one is in crystals, so it is missing from the sum of coins below.
    std::vector<JSONObject> honest = {
        grant("coins", 25, "BattlePass", reward("stage.0.free")),
        grant("crystals", 25, "BattlePass", reward("stage.0.gold")),
        grant("coins", 50, "BattlePass", reward("milestone.2")),
        grant("coins", 25, "BattlePass", reward("grand")),
        grant("coins", 25, "BattlePass", reward("grand")), // again after more merges
        grant("coins", 100, "TrainShipments", "order-1"),
        grant("coins", 100, "TrainShipments", "order-2"),
    };
    // The six coin grants of the list come to 250; the loop below adds 25 for each day.
    int coins = 25 + 50 + 25 + 25 + 100 + 100;
    // A daily prize for each day of the season so far, the first one's included.
    const std::int64_t days = (now - start) / (24LL * 60 * 60 * 1000) + 1;
    // The division drops the part of a day and the 1 counts the first day. A season that began 49
    // hours ago gives 2 + 1, so three daily prizes.
    for (std::int64_t day = 0; day < days; ++day) {
        honest.push_back(grant("coins", 25, "BattlePass", reward("daily")));
        coins += 25;
    }
    // The first entry is refused only because the loop has claimed a prize for each day before it.
    // The others name a reward that is paid, unknown or written in another way, such as stage.00,
    // which must not pass as a second stage 0.
    const std::vector<JSONObject> forged = {
        grant("coins", 25, "BattlePass", reward("daily")),        // one more than the days
        grant("coins", 25, "BattlePass", reward("stage.0.free")), // paid already
        grant("coins", 25, "BattlePass", reward("stage.9999.free")),
        grant("coins", 25, "BattlePass", reward("stage.1.silver")),
        grant("coins", 25, "BattlePass", reward("stage.00.free")), // stage 0 by another name
        grant("coins", 25, "BattlePass", "battle-pass-season-pass-1-1999:stage.1.free"),
        grant("coins", 25, "BattlePass", "stage.1.free"),
        grant("coins", 999, "BattlePass", reward("stage.1.free")), // not a reward of the pass
        grant("coins", 100, "TrainShipments", "order-1"),          // paid already
    };
    std::vector<JSONObject> batch = honest;
    batch.insert(batch.end(), forged.begin(), forged.end());
    EXPECT_EQ(coreOf(client.update(batch)).getInt("coins"), coins);
    // A new record's 25 crystals and the 25 of the gold reward.
    EXPECT_EQ(coreOf(client.update({})).getInt("crystals"), 25 + 25);
    EXPECT_EQ(takeErrors().size(), forged.size());

    // The next day brings one more daily prize.
    Clock::advance(24LL * 60 * 60 * 1000);
    // One more day allows exactly one more prize, so the second of the two parcels is the error
    // counted below.
    EXPECT_EQ(coreOf(client.update({grant("coins", 25, "BattlePass", reward("daily")),
                                    grant("coins", 25, "BattlePass", reward("daily"))}))
                  .getInt("coins"),
              coins + 25);
    EXPECT_EQ(takeErrors().size(), 1u);
}

// Buying a variant takes its price from the player by the server's own table, whether or not the
// client sends a spend. The test covers crystals, coins and counted videos, and then the one
// variant that is given away during the avatar's tour.
TEST_P(ServerTest, ADecorIsBoughtAtThePriceOfTheServersTable) {
    const auto buy = [](std::string_view world, int task, int serverId) {
        return parcel("world.tasks.buy-new-decor",
                      {{"worldId", world}, {"taskId", task}, {"serverId", serverId}});
    };
    // The first variant of each way to pay, as content/story/ has them.
    struct Decor {
        std::string world;
        int task = 0;
        int serverId = 0;
        int price = 0;
    };
    // Keyed by pm, the way to pay. try_emplace keeps the entry that is there, so each way holds
    // the first variant found.
    std::map<int, Decor> firstOfMode;
    for (const auto& [world, tasks] : server::Settings::mapTasks()) {
        for (const JSONObject& task : tasks.as<std::vector<JSONObject>>()) {
            for (const JSONObject& price : task.get<std::vector<JSONObject>>("pdp")) {
                firstOfMode.try_emplace(
                    price.getInt("pm"),
                    Decor{world, task.getInt("ti"), price.getInt("se"), price.getInt("pr")});
            }
        }
    }
    constexpr int CRYSTALS = 4;
    constexpr int COINS = 6;
    constexpr int STEPPED_VIDEO = 7;
    // at() throws if the tables have no variant with this way to pay, so the test fails here and
    // not with an empty Decor.
    const Decor crystals = firstOfMode.at(CRYSTALS);
    const Decor coins = firstOfMode.at(COINS);
    const Decor videos = firstOfMode.at(STEPPED_VIDEO);
    // The crystals have to come out of the 25 of a new player, since no parcel of this test adds
    // any.
    ASSERT_LE(crystals.price, 25);
    ASSERT_GT(videos.price, 0);
    // Tells whether the variant is among those bought for its task. A world or task that is not in
    // the record counts as not bought.
    const auto boughtOf = [](const JSONObject& reply, const Decor& decor) {
        for (const JSONObject& world : reply.get<JSONObject>("data")
                                           .get<JSONObject>("player")
                                           .get<JSONObject>("worlds")
                                           .get<std::vector<JSONObject>>("worldsList")) {
            for (const JSONObject& task : world.get<std::vector<JSONObject>>("tasks")) {
                if (world.getString("worldId") == decor.world &&
                    task.getInt("taskId") == decor.task) {
                    return std::ranges::count(task.readArrayInt("boughtDecors"), decor.serverId) >
                           0;
                }
            }
        }
        return false;
    };
    // Steps stand in for a currency here: the variant can be bought once as many steps are
    // recorded as its price says.
    const auto addSteps = [&](int steps) {
        return parcel("world.tasks.add-decor-purchase-steps", {{"worldId", videos.world},
                                                               {"taskId", videos.task},
                                                               {"serverId", videos.serverId},
                                                               {"stepsCount", steps}});
    };

    client.logIn("mb-1");
    // The last two are right variants that are refused for want of coins and of steps. They have
    // to come before the parcels that add the steps, and before the coins of the later update.
    const std::vector<JSONObject> refused = {
        buy(crystals.world, crystals.task, 999),
        buy("no-such-episode", 1, 11),
        buy("../config", 1, 11),
        buy(coins.world, coins.task, coins.serverId), // no coins yet
        buy(videos.world, videos.task, videos.serverId),
    };
    std::vector<JSONObject> batch = refused;
    // The game sends its own spend after the purchase, and it is not taken twice.
    batch.push_back(buy(crystals.world, crystals.task, crystals.serverId));
    batch.push_back(parcel("economics.crystals.use-crystals", {{"crystals", crystals.price}}));
    // Records the full number of steps in one parcel. The same purchase that was refused earlier
    // in the batch succeeds right after it.
    batch.push_back(addSteps(videos.price));
    batch.push_back(buy(videos.world, videos.task, videos.serverId));
    const JSONObject reply = client.update(batch);
    EXPECT_EQ(takeErrors().size(), refused.size());
    // The price is gone once, although both the purchase and the game's own spend named it, and
    // the spend left no error either.
    EXPECT_EQ(reply.get<JSONObject>("data")
                  .get<JSONObject>("player")
                  .get<JSONObject>("coreData")
                  .getInt("crystals"),
              25 - crystals.price);
    EXPECT_TRUE(boughtOf(reply, crystals));
    EXPECT_TRUE(boughtOf(reply, videos));
    EXPECT_FALSE(boughtOf(reply, coins));

    // A forged purchase without its spend still pays the price.
    const JSONObject paid =
        client.update({addCoins(coins.price + 1), buy(coins.world, coins.task, coins.serverId)});
    EXPECT_EQ(coinsOf(paid), 1);
    EXPECT_TRUE(boughtOf(paid, coins));

    // The avatar's tour gives one paid variant away, until the tour is over.
    const auto gift =
        client.settings.purchaseRules.get<std::vector<JSONObject>>("lessonDecors").at(0);
    // The price is left at 0 because boughtOf() needs only the place of the variant.
    const Decor lessons{gift.getString("worldId", ""), gift.getInt("taskId"),
                        gift.getInt("serverId")};
    // The crystals stay as they were after the first purchase, so the variant was given and not
    // sold.
    const JSONObject given = client.update({buy(lessons.world, lessons.task, lessons.serverId)});
    EXPECT_TRUE(boughtOf(given, lessons));
    EXPECT_EQ(given.get<JSONObject>("data")
                  .get<JSONObject>("player")
                  .get<JSONObject>("coreData")
                  .getInt("crystals"),
              25 - crystals.price);
    // A second player is needed, as the first has already had the gift.
    Client after{backend->url()};
    after.logIn("mb-2");
    const JSONObject finished{{"finishedTutorials", std::vector{gift.getString("tutorialId", "")}}};
    // The crystals are spent first so that the variant cannot simply be bought. With the tour
    // finished it is no longer free either, and the purchase is the one error.
    const JSONObject charged =
        after.update({parcel("economics.crystals.use-crystals", {{"crystals", 25}}),
                      parcel("merge.tutorial.save", {{"tutorialStatuses", finished}}),
                      buy(lessons.world, lessons.task, lessons.serverId)});
    EXPECT_FALSE(boughtOf(charged, lessons));
    EXPECT_EQ(takeErrors().size(), 1u);
}

// A payment counts when its proof is signed with the store's key. The test signs proofs with each
// text that the client's settings hold, which must all fail, and then gets a real receipt from the
// server's store.
TEST_P(ServerTest, OnlyTheStoresOwnReceiptPaysAndTheGameHoldsNoKeyToSignOne) {
    EXPECT_FALSE(client.settings.config.hasKey("storeReceiptKey"));
    const JSONObject pack =
        client.settings.priceList.get<JSONArray>("payments")[0].as<JSONObject>();
    const std::string productId = pack.get<std::string>("productId");
    const int crystals = pack.get<JSONObject>("benefit").getInt("crystals");
    // The pack has to bring crystals, or the balances at the end would look the same with and
    // without a payment.
    ASSERT_GT(crystals, 0);

    client.logIn("mb-1");
    const auto createPayment = [&] {
        const JSONObject request{{"gameProductId", productId},
                                 {"storeProductId", productId},
                                 {"benefit", pack["benefit"]}};
        return client.post("/api/create-payment/", {{"paymentRequest", request}})
            .get<JSONObject>("data")
            .get<JSONObject>("paymentInfo")
            .get<std::string>("transactionId");
    };
    const auto isPaid = [&](const std::string& proof) {
        return client.post("/api/payment-status/", {{"transactionId", proof}})
            .get<JSONObject>("data")
            .getBool("paid");
    };
    // Builds a proof in the store's layout, google2::signature::purchase, where the signature is
    // the Base64 of an HMAC-SHA256 over the purchase text. The text sent is the very one that was
    // signed, so only the key can make the proof fail.
    const auto selfMade = [&](const std::string& paymentId, const std::string& key) {
        const std::string purchase = JSONObject{
            {"orderId", Guid::random()},
            {"productId", productId},
            {"developerPayload",
             paymentId}}.ToString();
        // 32 bytes are the length of a SHA-256 digest, and the same length is passed to the
        // encoder.
        unsigned char digest[32];
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(purchase.data()), purchase.size(), digest,
             nullptr);
        return "google2::" + Base64::encode({reinterpret_cast<char*>(digest), 32}) +
               "::" + purchase;
    };

    const std::string paymentId = createPayment();
    // Tries each value of the settings that is text. A store key that reached the client under
    // another name would make one of these proofs count.
    for (const auto& [name, key] : client.settings.config) {
        if (const std::string* text = key.text()) {
            EXPECT_FALSE(isPaid(selfMade(paymentId, *text))) << *text;
        }
    }
    // None of the refused proofs left anything behind: the player still has a new record's 25
    // crystals.
    EXPECT_EQ(client.update()
                  .get<JSONObject>("data")
                  .get<JSONObject>("player")
                  .get<JSONObject>("coreData")
                  .getInt("crystals"),
              25);

    // The store's home charges nothing, and only for a player of this server.
    const auto charge = [&](const std::string& token) {
        return httplib::Client(client.url)
            .Post("/store/charge/", {{"Authorization", "Bearer " + token}},
                  JSONObject{{"productId", productId}, {"payload", paymentId}}.ToString(),
                  "application/json");
    };
    // An empty token and the player's own with a letter before it. Besides the status, the body
    // must not hold a signature, since a receipt sent along with the refusal would still pay.
    for (const std::string& stranger : {std::string(), std::string("x") + client.token}) {
        const auto refused = charge(stranger);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
        EXPECT_EQ(refused->body.find("signature"), std::string::npos);
    }
    const auto charged = charge(client.token);
    ASSERT_TRUE(charged && charged->status == 200);
    const JSONObject receipt(charged->body);
    // Put together in the same layout as selfMade(), but with the signature and the purchase text
    // as the store gave them.
    const std::string proof = "google2::" + receipt.get<std::string>("signature") +
                              "::" + receipt.get<std::string>("purchase");
    // The proof is sent twice and is reported as paid both times, as a client may ask again after
    // a lost answer. The crystals are added once, as the balance below shows.
    EXPECT_TRUE(isPaid(proof));
    EXPECT_TRUE(isPaid(proof));
    EXPECT_EQ(client.update()
                  .get<JSONObject>("data")
                  .get<JSONObject>("player")
                  .get<JSONObject>("coreData")
                  .getInt("crystals"),
              25 + crystals);
}

// The player picks two chests from those offered for the bundle, and the server checks the choice
// when the payment is created. The balance that counts bundles rises when the payment is granted.
TEST_P(ServerTest, AFashionBundleTakesTwoOfItsOwnChestsAndTheGrantCountsIt) {
    const JSONObject rule = client.settings.purchaseRules.get<JSONObject>("buildBundle");
    const JSONArray offered =
        rule.get<JSONObject>("chests").get<JSONArray>("royal_bundle_a").getArray(0).value();
    // Works on a clone, so that changing the amount leaves the offer as it was for the next call.
    // more raises the amount above the offered one, for the case that must be refused.
    const auto chest = [&](int index, int more = 0) {
        JSONObject item = offered.getObject(index).value().clone();
        item.set("a", item.getInt("a") + more);
        item.set("tableId", "main");
        return item;
    };
    const JSONObject p5 = *server::findIn(client.settings.priceList.get<JSONArray>("payments"),
                                          "productId", JSONType("p_5"));
    const JSONObject listed =
        server::findIn(p5.get<JSONArray>("extraBenefits"), "productId", JSONType("royal_bundle_a"))
            ->get<JSONObject>("benefit");
    // Starts from the benefit in the price list and replaces only its chests, so a refusal can
    // come only from the choice of chests.
    const auto create = [&](std::vector<JSONObject> chests) {
        JSONObject benefit = listed.clone();
        JSONArray items;
        for (const JSONObject& item : chests) {
            items.Add(item);
        }
        benefit.set("mergeItems", items);
        const JSONObject request{{"gameProductId", "p_5"},
                                 {"storeProductId", "p_5"},
                                 {"variationId", "royal_bundle_a"},
                                 {"benefit", benefit}};
        return client.post("/api/create-payment/", {{"paymentRequest", request}});
    };

    client.logIn("mb-1");
    JSONObject unknown = chest(0);
    unknown.set("m", "chest-gift-kitchenware-creator:0");
    // Too few chests, one with a raised amount, one that is not offered, and too many. Each list
    // differs from a valid pair in one point.
    for (const std::vector<JSONObject>& refused :
         {std::vector{chest(0)}, std::vector{chest(0), chest(1, 1)}, std::vector{chest(0), unknown},
          std::vector{chest(0), chest(1), chest(2)}}) {
        EXPECT_TRUE(create(refused).hasKey("error")) << refused.size();
    }
    // The same chest twice is a valid choice, so the two need not differ.
    const std::string paymentId = create({chest(1), chest(1)})
                                      .get<JSONObject>("data")
                                      .get<JSONObject>("paymentInfo")
                                      .get<std::string>("transactionId");
    const auto charged =
        httplib::Client(client.url)
            .Post("/store/charge/", {{"Authorization", "Bearer " + client.token}},
                  JSONObject{{"productId", "p_5"}, {"payload", paymentId}}.ToString(),
                  "application/json");
    ASSERT_TRUE(charged && charged->status == 200);
    const JSONObject receipt(charged->body);
    const std::string proof = "google2::" + receipt.get<std::string>("signature") +
                              "::" + receipt.get<std::string>("purchase");
    // The same proof is sent twice, and the count at the end must still be 1.
    for (int i = 0; i < 2; ++i) {
        client.post("/api/payment-status/", {{"transactionId", proof}});
    }
    const JSONObject player = client.update().get<JSONObject>("data").get<JSONObject>("player");
    EXPECT_EQ(server::balanceOf(player, rule.getString("countBalance", "")), 1);
}

// One signed order is reported four times: with a wrong key, with the right one, again a minute
// later, and by another player. Only the second report may start a subscription.
TEST_P(ServerTest, ASubscriptionNeedsTheStoresSignatureAndServesOnePlayerOnce) {
    // Signs a fixed order with the given key, reports it and returns the end of the player's first
    // subscription. The order never changes, so the calls differ only in the key, the time and the
    // player who is logged in.
    const auto report = [this](const std::string& key) {
        const std::string order = R"({"orderId":"1","productId":"subscriptionvip30"})";
        unsigned char digest[32];
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(order.data()), order.size(), digest, nullptr);
        const std::string signature = Base64::encode({reinterpret_cast<char*>(digest), 32});
        client.post("/api/store-subscription/",
                    {{"transactionId", "google2::" + signature + "::" + order}});
        const auto player = client.update().get<JSONObject>("data").get<JSONObject>("player");
        const auto active = player.get<JSONObject>("coreData").get<JSONArray>("subscriptions");
        return active[0].as<JSONObject>().getLong("validUntil");
    };
    const std::string storeKey = client.settings.secret("storeReceiptKey");
    // 30 days of 86,400,000 ms are 2,592,000,000 ms, which is more than a 32-bit int holds, so the
    // product has to be made in long long.
    const std::int64_t inAMonth = START_TIME + 30 * 86'400'000LL;

    client.logIn("mb-1");
    EXPECT_EQ(report("forged"), 0);
    EXPECT_EQ(report(storeKey), inAMonth);
    // With the clock moved, a report that started the month anew would end 60,000 ms later. The
    // same end as before shows that the order was not counted again.
    Clock::advance(60'000);
    EXPECT_EQ(report(storeKey), inAMonth);
    client.logIn("mb-2");
    // The signature is still right, but the order already belongs to the first player, so the
    // second gets no subscription.
    EXPECT_EQ(report(storeKey), 0);
}

} // namespace
