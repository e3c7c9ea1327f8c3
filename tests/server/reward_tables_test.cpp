#include "app/content/content_file.h"
#include "economy/energy/energy_manager.h"
#include "economy/monetization/monetization_policy.h"
#include "economy/rewards/event_tables.h"
#include "economy/rewards/transaction_benefit.h"
#include "energy_lottery/energy_lottery_manager.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/christmas_event_shop.h"
#include "events/episode/ui/additional_reward_pop_up.h"
#include "events/episode/zodidavid_iveda_tasks_list.h"
#include "events/framework/merge_events_manager.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/train/train_task_items.h"
#include "events/travel/travel_world_editions.h"
#include "framework/remote_config/remote_config_manager.h"
#include "free_video_prize/free_video_prize_manager.h"
#include "free_video_prize/free_video_prize_rewards.h"
#include "gift_rush/gift_rush_event_manager.h"
#include "gift_rush/gift_rush_rewards.h"
#include "payback/crystals_pay_back_event_manager.h"
#include "piggy/piggy_event_manager.h"
#include "popups/store/ui/unlimited_crystals_for_rv.h"
#include "sales/ui/independence_day_gift_route.h"
#include "sales/vip/vip_manager.h"
#include "season/battle_pass_manager.h"
#include "season/battle_pass_seasons.h"
#include "server/actions/reward_sources.h"
#include "server/settings.h"
#include "social/friends/friends_manager.h"
#include "support/loaded_game.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

/// The coins, crystals, energy and tickets that one grant of a source may bring.
struct Amounts {
    std::set<int> coins;
    std::set<int> crystals;
    std::set<int> energy;
    std::set<int> tickets;

    void add(const TransactionBenefit& benefit) {
        for (auto [amount, into] : {std::pair{benefit.coins, &coins},
                                    {benefit.crystals, &crystals},
                                    {benefit.energy, &energy},
                                    {benefit.tickets, &tickets}}) {
            if (amount > 0) {
                into->insert(amount);
            }
        }
    }
};

/// The grants that a reward makes, one for each of its balances.
int grantsOf(const TransactionBenefit& benefit) {
    return (benefit.coins > 0 ? 1 : 0) + (benefit.crystals > 0 ? 1 : 0) +
           (benefit.energy > 0 ? 1 : 0) + (benefit.tickets > 0 ? 1 : 0);
}

/// The most grants of a source that its timers allow in each period.
struct Limit {
    int grants = 0;
    std::int64_t everyMs = 0;
};

constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;
/// The seasonal events come once a year, so never twice in half a year.
constexpr std::int64_t HALF_A_YEAR_MS = 182LL * 24 * 60 * 60 * 1000;

std::map<std::string, Limit> gameLimits() {
    std::map<std::string, Limit> limits;

    // The initial gift and the stages' rewards, once an event.
    Limit& christmas = limits["ChristmasEvent"];
    const ChristmasEventRewards stages;
    christmas = {grantsOf(stages.initialReward.benefit), HALF_A_YEAR_MS};
    for (const ChristmasEventReward& stage : stages.eventStageRewards) {
        christmas.grants += grantsOf(stage.benefit);
    }
    limits["IndependenceDayBonus"] = {grantsOf(IndependenceDayGiftRoute::getFreeRewardBenefit()),
                                      HALF_A_YEAR_MS};

    // A prize a video offer, and the next offer comes that long after the last one's end.
    limits["FreeVideoPrize"] = {1, FreeVideoPrizeManager::DURATION_BETWEEN_OFFERS_MS};

    // The energy pop-up's videos come in series, with a wait after each; the longest series and the
    // shortest wait of any segment of players.
    Limit& videos = limits["EnergyPopUpVideo"];
    videos.everyMs = std::numeric_limits<std::int64_t>::max();
    for (const char* segment : {"new", "payer", "all"}) {
        const MonetizationPolicy policy = MonetizationPolicy::forSegment(segment);
        videos.grants = std::max(videos.grants, policy.energyVideoMaxSteps);
        videos.everyMs = std::min(videos.everyMs, policy.energyVideoInterval);
    }

    // A device day's set of tickets and the sets bought after it; two device days may fall in one
    // day of the server's.
    limits["EnergyLottery"] = {2 * EnergyLotteryManager::TICKETS_COUNT *
                                   (1 + EnergyLotteryManager::maxRefreshes()),
                               DAY_MS};

    // The ladder's free steps, and the next ladder that long after the last claim at the soonest.
    const GiftRushRewardsData ladders;
    Limit& rush = limits["GiftRush"];
    rush.everyMs = GiftRushEventManager::INTERVAL_BETWEEN_EVENTS;
    for (const GiftRushPayerGroup& group : ladders.getAllPayersGroup()) {
        int grants = 0;
        for (int step = 0; step < group.offersCount(); ++step) {
            const DailyOffer* offer = group.getOfferByDay(step);
            if (offer &&
                ladders.getOfferTypeByIndex(step) != GiftRushOfferPurchaseType::RealMoney) {
                grants += grantsOf(offer->gift);
            }
        }
        rush.grants = std::max(rush.grants, grants);
    }
    return limits;
}

std::map<std::string, Amounts> gameTables() {
    std::map<std::string, Amounts> tables;

    Amounts& season = tables["BattlePass"];
    for (const BattlePassSeasonFactory& factory : makeBattlePassFactories()) {
        const Ref<BattlePassSeason> pass = factory.getBattlePassEvent();
        for (const BattlePassRewardsInfo& row : pass->getPrizesList()) {
            season.add(row.rewardPassFree);
            season.add(row.rewardPassRoyal);
            for (const BattlePassMilestoneVariantInfo& variant :
                 row.milestoneVariants.value_or(std::vector<BattlePassMilestoneVariantInfo>())) {
                season.add(variant.reward);
            }
        }
        for (const TransactionBenefit& prize : pass->getGrandPrizeItems()) {
            season.add(prize);
        }
        season.add(pass->getDailyPrizeItems());
    }

    Amounts& christmas = tables["ChristmasEvent"];
    const ChristmasEventRewards stages;
    christmas.add(stages.initialReward.benefit);
    for (const ChristmasEventReward& stage : stages.eventStageRewards) {
        christmas.add(stage.benefit);
    }
    for (const Ref<ChristmasOfferItem>& offer : ChristmasEventShop().offers) {
        christmas.add(offer->benefit);
    }

    Amounts& halloween = tables["HalloweenEvent"];
    const HalloweenEventRewards bag;
    halloween.add(bag.initialReward());
    halloween.add(HalloweenEventRewards::candyBagOfferReward());
    for (const HalloweenEventStageReward& stage : bag.eventStageRewards()) {
        halloween.add(stage.benefit);
    }

    Amounts& video = tables["FreeVideoPrize"];
    for (const auto& kind : FreeVideoPrizeRewards::rewards()) {
        for (const int amount : kind->possibleAmounts()) {
            video.add(kind->rewardOf(amount));
        }
    }

    Amounts& rush = tables["GiftRush"];
    const GiftRushRewardsData ladders;
    for (const GiftRushPayerGroup& group : ladders.getAllPayersGroup()) {
        for (int step = 0; step < group.offersCount(); ++step) {
            const DailyOffer* offer = group.getOfferByDay(step);
            // A real-money step is paid by its payment; only the others are granted.
            if (offer &&
                ladders.getOfferTypeByIndex(step) != GiftRushOfferPurchaseType::RealMoney) {
                rush.add(offer->gift);
            }
        }
    }

    for (const int prize : EnergyLotteryManager::possiblePrizes()) {
        tables["EnergyLottery"].add(TransactionBenefit::energyBenefit(prize));
    }
    tables["IndependenceDayBonus"].add(IndependenceDayGiftRoute::getFreeRewardBenefit());
    // The order's first prize is its coins.
    tables["TrainShipments"].add(*TrainTaskItems::getPrizeItems(1, 0).front().benefit);
    tables["ZovorozevEvent"].add(ZodidavidIvedaEpisodeAdditionalRewardRoute::makeReward());
    // The packs that the episode's board sells, which need its board to be built.
    for (const JSONObject& pack :
         EventTables::file("premiere").get<std::vector<JSONObject>>("ticketPacks")) {
        tables["ZovorozevEvent"].add({.tickets = pack.getInt("tickets")});
    }
    // The main board's tasks pay coins by the server's own table; the events' pay tickets.
    for (const TasksPackage* package :
         {&ZodidavidIvedaEpisodeEventTasksList::getPackage(), &ZovorozevTasksList::getPackage()}) {
        for (const auto& [id, chain] : package->chains) {
            for (const Ref<LevelTask>& task : chain.tasks) {
                tables["BoardTask"].add({.tickets = task->prizeCurrency()->amount});
            }
        }
    }
    return tables;
}

/// The most crystals that one bought Gems Bank pays: a full bank of its largest stage, or its
/// special offer.
int mostCrystalsOfAGemsBank() {
    int most = 0;
    for (int stage = 0; stage < 8; ++stage) {
        const int full = PiggyEventStage(stage).data().bankMaxCrystals;
        const float special =
            static_cast<float>(full) * PiggyEventManager::PIGGY_SPECIAL_OFFER_CRYSTALS_MULTIPLIER;
        most = std::max({most, full, static_cast<int>(std::lrint(special))});
    }
    return most;
}

std::vector<int> listed(const JSONObject& row, std::string_view balance) {
    std::vector<int> amounts = row.readArrayInt(balance);
    std::ranges::sort(amounts);
    return amounts;
}

using RewardTablesTest = LoadedGameTest;

/// The server works out what the rewards of the events and the videos may be from the tables of
/// content/events/, which the game reads too: what it allows must be what the game's managers
/// pay and how often their timers let them.
TEST_F(RewardTablesTest, TheServerAllowsWhatTheGamesTablesAndTimersPay) {
    const JSONObject& server = server::Settings::eventRewards();
    const JSONObject amounts = server.get<JSONObject>("amounts");
    const std::map<std::string, Amounts> tables = gameTables();
    EXPECT_EQ(static_cast<std::size_t>(amounts.size()), tables.size());
    for (const auto& [source, game] : tables) {
        SCOPED_TRACE(source);
        ASSERT_TRUE(amounts.hasKey(source));
        const JSONObject row = amounts.get<JSONObject>(source);
        for (auto [balance, expected] : {std::pair{"coins", &game.coins},
                                         {"crystals", &game.crystals},
                                         {"energy", &game.energy},
                                         {"tickets", &game.tickets}}) {
            EXPECT_EQ(listed(row, balance), std::vector<int>(expected->begin(), expected->end()))
                << balance;
        }
    }
    const JSONObject limits = server.get<JSONObject>("limits");
    const std::map<std::string, Limit> timers = gameLimits();
    EXPECT_EQ(static_cast<std::size_t>(limits.size()), timers.size());
    for (const auto& [source, limit] : timers) {
        SCOPED_TRACE(source);
        ASSERT_TRUE(limits.hasKey(source));
        EXPECT_EQ(limits.get<JSONObject>(source).getInt("grants"), limit.grants);
        EXPECT_EQ(limits.get<JSONObject>(source).getLong("everyMs"), limit.everyMs);
    }
    // The time-limited episodes, each of which runs once and pays its reward for tickets once.
    std::vector<std::string> episodes;
    for (const auto& factory : MergeEventsManager::registeredFactories()) {
        episodes.push_back(factory->eventId());
    }
    EXPECT_EQ(server.readArrayString("episodeEvents"), episodes);
    // The refill timer, which bounds a saved balance of energy, and the energy pop-up's rewards.
    const JSONObject energy = server.get<JSONObject>("energy");
    EXPECT_EQ(energy.getInt("most"), EnergyManager::DEFAULT_MAX_ENERGY.value());
    EXPECT_EQ(energy.getLong("refillEveryMs"), EnergyManager::REFILL_INTERVAL.value());
    EXPECT_EQ(energy.getInt("goldPassExtra"), BattlePassManager::MAX_ENERGY_GOLD_GIFT.value());
    EXPECT_EQ(energy.getInt("refill"), EnergyManager::DEFAULT_MAX_ENERGY.value());
    EXPECT_EQ(energy.getInt("cheapestRefill"), EnergyManager::Instance().getCorrectRefillPrice());
    EXPECT_EQ(energy.readArrayInt("forVideo"),
              std::vector{EnergyManager::DEFAULT_ENERGY_FOR_VIDEO.value()});
    EXPECT_EQ(server.getInt("gemsBankMostCrystals"), mostCrystalsOfAGemsBank());
    // The most stages of a season, each of which pays once.
    std::size_t stages = 0;
    for (const BattlePassSeasonFactory& factory : makeBattlePassFactories()) {
        stages = std::max(stages, factory.getBattlePassEvent()->getPrizesList().size());
    }
    EXPECT_EQ(server.getInt("seasonStages"), static_cast<int>(stages));
}

/// The amounts that the remote configuration sets, and the game's own where it sets none.
TEST_F(RewardTablesTest, TheServerReadsTheRemoteAmountsAsTheGameDoes) {
    const server::Settings settings = server::Settings::load();
    const FriendsManager& friends = FriendsManager::Instance();
    EXPECT_EQ(server::remoteAmount(settings, server::RemoteAmount::AcceptedInvitation),
              friends.rewardForBeingInvited());
    EXPECT_EQ(server::remoteAmount(settings, server::RemoteAmount::InvitedFriend),
              friends.rewardForInvite());
    EXPECT_EQ(server::remoteAmount(settings, server::RemoteAmount::InvitedFriends),
              friends.maxInvitedFriends());
    EXPECT_EQ(server::remoteAmount(settings, server::RemoteAmount::CrystalsForVideo),
              UnlimitedCrystalsForRV::crystalsPerWatch());
    EXPECT_EQ(server::remoteAmount(settings, server::RemoteAmount::VipExtraEnergy),
              VipManager::extraEnergy());
    EXPECT_FLOAT_EQ(server::remoteAmount(settings, server::RemoteAmount::PaybackThousandths) /
                        1000.f,
                    CrystalsPayBackEventManager::partOfPayback());
}

/// Where the remote configuration sets none of those lines, the game and the server both take the
/// value of content/remote_defaults.json, which must be an amount that pays something.
TEST_F(RewardTablesTest, WithoutTheirLinesTheGameAndTheServerTakeTheSameDefaults) {
    const JSONObject defaults = ContentFile::read("remote_defaults.json");
    // To the game, as to the server, a line of 0 is no line.
    RemoteConfigPackage package = RemoteConfigManager::Instance().remoteConfig();
    for (const auto& [entry, lines] : defaults) {
        for (const auto& [key, value] : lines.as<JSONObject>()) {
            const bool whole = std::holds_alternative<std::int64_t>(value.value());
            package.getOrCreate(entry).configLines.set(
                key,
                {key, whole ? RemoteConfigDataType::Integer : RemoteConfigDataType::Float, 0, {}});
        }
    }
    RemoteConfigManager::Instance().setRemoteConfig(std::move(package));
    server::Settings settings = server::Settings::load();
    settings.remoteConfig = JSONObject{{"entries", JSONArray()}};

    const FriendsManager& friends = FriendsManager::Instance();
    using server::RemoteAmount;
    const struct {
        RemoteAmount amount;
        const char* entry;
        const char* key;
        int game;
    } cases[] = {
        {RemoteAmount::AcceptedInvitation, "invites", "acceptedReward",
         friends.rewardForBeingInvited()},
        {RemoteAmount::InvitedFriend, "invites", "invitedReward", friends.rewardForInvite()},
        {RemoteAmount::InvitedFriends, "invites", "maxFriends", friends.maxInvitedFriends()},
        {RemoteAmount::CrystalsForVideo, "unlimitedCrystals", "crystalsPerWatch",
         UnlimitedCrystalsForRV::crystalsPerWatch()},
        {RemoteAmount::VipExtraEnergy, "vipAccount", "extraEnergyAmountV2",
         VipManager::extraEnergy()},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        const int value = defaults.get<JSONObject>(each.entry).getInt(each.key);
        EXPECT_GT(value, 0);
        EXPECT_EQ(each.game, value);
        EXPECT_EQ(server::remoteAmount(settings, each.amount), value);
    }
    const float share = defaults.get<JSONObject>("payBackEvent").getFloat("partOfPayback");
    EXPECT_GT(share, 0.f);
    EXPECT_LE(share, 1.f);
    EXPECT_FLOAT_EQ(CrystalsPayBackEventManager::partOfPayback(), share);
    EXPECT_EQ(server::remoteAmount(settings, RemoteAmount::PaybackThousandths),
              std::lround(share * 1000));
}

} // namespace
