#include "board/offers/flash_sale_controller.h"
#include "economy/energy/energy_manager.h"
#include "economy/rewards/transaction_benefit.h"
#include "energy_lottery/energy_lottery_manager.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/christmas_event_shop.h"
#include "events/episode/ui/additional_reward_pop_up.h"
#include "events/episode/zodidavid_iveda_tasks_list.h"
#include "events/framework/merge_events_manager.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/train/train_task_items.h"
#include "free_video_prize/free_video_prize_manager.h"
#include "free_video_prize/free_video_prize_rewards.h"
#include "gift_rush/gift_rush_event_manager.h"
#include "gift_rush/gift_rush_rewards.h"
#include "payback/crystals_pay_back_event_manager.h"
#include "piggy/piggy_event_manager.h"
#include "platform/base/files.h"
#include "popups/store/ui/unlimited_crystals_for_rv.h"
#include "sales/ui/independence_day_gift_route.h"
#include "sales/vip/vip_manager.h"
#include "season/battle_pass_manager.h"
#include "season/battle_pass_seasons.h"
#include "server/actions/reward_sources.h"
#include "server/settings.h"
#include "social/friends/friends_manager.h"
#include "support/loaded_game.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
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
    tables["TrainShipments"].add(TransactionBenefit::coinsBenefit(TrainTaskItems::COINS_PRIZE));
    tables["ZovorozevEvent"].add(ZodidavidIvedaEpisodeAdditionalRewardRoute::makeReward());
    for (const int tickets : ZovorozevTicketsSaleController::PACK_TICKETS) {
        tables["ZovorozevEvent"].add({.tickets = tickets});
    }
    // The main board's tasks pay coins by the server's own table; the event's pay tickets.
    for (const auto& [id, chain] : ZodidavidIvedaEpisodeEventTasksList::getPackage().chains) {
        for (const Ref<LevelTask>& task : chain.tasks) {
            tables["BoardTask"].add({.tickets = task->prizeCurrency()->amount});
        }
    }
    return tables;
}

std::string listOf(const std::set<int>& amounts) {
    return fmt::format("[{}]", fmt::join(amounts, ", "));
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

using RewardTablesTest = LoadedGameTest;

/// The server checks the rewards of the events and the videos against its own copy of the game's
/// tables and timers. A change to a table writes the copy beside the tests, to go in its place.
TEST_F(RewardTablesTest, TheServersCopyOfTheEventsRewardsIsTheGames) {
    std::vector<std::string> rows;
    for (const auto& [source, amounts] : gameTables()) {
        rows.push_back(fmt::format(
            "    \"{}\": {{\"coins\": {}, \"crystals\": {}, \"energy\": {}, \"tickets\": {}}}",
            source, listOf(amounts.coins), listOf(amounts.crystals), listOf(amounts.energy),
            listOf(amounts.tickets)));
    }
    std::vector<std::string> limits;
    for (const auto& [source, limit] : gameLimits()) {
        limits.push_back(fmt::format("    \"{}\": {{\"grants\": {}, \"everyMs\": {}}}", source,
                                     limit.grants, limit.everyMs));
    }
    // The time-limited episodes, each of which runs once and pays its reward for tickets once.
    std::vector<std::string> episodes;
    for (const auto& factory : MergeEventsManager::registeredFactories()) {
        episodes.push_back(JSONType(factory->eventId()).ToString());
    }
    // The refill timer, which bounds a saved balance of energy, and the energy pop-up's rewards.
    const std::string energy =
        fmt::format("{{\"most\": {}, \"refillEveryMs\": {}, \"goldPassExtra\": {}, \"refill\": {}, "
                    "\"forVideo\": [{}]}}",
                    EnergyManager::DEFAULT_MAX_ENERGY, EnergyManager::REFILL_INTERVAL,
                    BattlePassManager::MAX_ENERGY_GOLD_GIFT, EnergyManager::DEFAULT_MAX_ENERGY,
                    EnergyManager::DEFAULT_ENERGY_FOR_VIDEO);
    // The most stages of a season, each of which pays once.
    std::size_t stages = 0;
    for (const BattlePassSeasonFactory& factory : makeBattlePassFactories()) {
        stages = std::max(stages, factory.getBattlePassEvent()->getPrizesList().size());
    }
    const std::string expected = fmt::format(
        "{{\n  \"amounts\": {{\n{}\n  }},\n  \"limits\": {{\n{}\n  }},\n"
        "  \"gemsBankMostCrystals\": {},\n  \"episodeEvents\": [{}],\n  \"energy\": {},\n"
        "  \"seasonStages\": {}\n}}\n",
        fmt::join(rows, ",\n"), fmt::join(limits, ",\n"), mostCrystalsOfAGemsBank(),
        fmt::join(episodes, ", "), energy, stages);
    const std::string file = "content/server/event_rewards.json";
    if (Files::read(Files::besideProgram(file)) != expected) {
        Files::write(Files::besideProgram("event_rewards.json"), expected);
        ADD_FAILURE() << file << " differs from the game's tables: its new text is in "
                      << "event_rewards.json beside the tests";
    }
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

} // namespace
