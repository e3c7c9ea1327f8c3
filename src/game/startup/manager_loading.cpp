/*
 * Loads the game's managers and drops them on a re-login, both driven by one constexpr table of
 * steps. ManagerLoading::getLoadingTask turns the table into two task lists, places the ad loading
 * before and after the recurring one, and ends by marking the game as ready. That same mark, read
 * at the start of the next call, leaves out the parts meant for the first loading.
 * ManagerLoading::reloginManagers walks the table again and calls the relogin functions it finds
 * there.
 */
#include "game/startup/manager_loading.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_config.h"
#include "app/loading/load_game.h"
#include "app/support/zendesk_help.h"
#include "avatar/player_avatar_manager.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/transport/api_v2.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/offers/board_task_item_offer_manager.h"
#include "board/offers/merge_demand_manager.h"
#include "board/rules/booster_manager.h"
#include "board/tables/merge_tables_manager.h"
#include "core/loading/loading_task_v2.h"
#include "cross_promo/cross_promo_manager.h"
#include "economy/boosters/progressive_prices_manager.h"
#include "economy/daily_bonus/daily_bonus_manager.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_locks.h"
#include "economy/experience/experience_manager.h"
#include "economy/monetization/interstitial_config_builder.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/monetization/progressive_video_manager.h"
#include "economy/monetization/remote_ab_test_runner.h"
#include "economy/payments/first_purchase_bonus_manager.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "energy_lottery/energy_lottery_manager.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/framework/merge_events_manager.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/train/train_shipments_manager.h"
#include "events/travel/travel_world_event_manager.h"
#include "framework/bootstrap/tessel_loading.h"
#include "free_video_prize/free_video_prize_manager.h"
#include "game/download_manager.h"
#include "game/startup/local_game.h"
#include "game/startup/service_loading.h"
#include "game/startup/tessel_game_api.h"
#include "gift_rush/gift_rush_event_manager.h"
#include "payback/crystals_pay_back_event_manager.h"
#include "piggy/piggy_event_manager.h"
#include "popups/store/build_bundle/build_bundle_manager.h"
#include "popups/store/daily_deals_manager.h"
#include "popups/store/daily_rewarded_video_manager.h"
#include "sales/sale_manager.h"
#include "sales/vip/vip_manager.h"
#include "season/battle_pass_manager.h"
#include "social/friends/friends_manager.h"
#include "social/friends/requests_manager.h"
#include "social/friends/super_friend_manager.h"
#include "tournament/tournament_match_making.h"
#include "tournament/tournament_task_items.h"
#include "tournament/weekend_tournament_manager.h"
#include "tutorials/tutorial_manager.h"
#include "weekend_sale/weekend_sale_event_manager.h"
#include "world/board_tasks/board_tasks_skip_manager.h"
#include "world/daily/task_requirement_generator.h"
#include "world/task_manager.h"

namespace {

using namespace LoadingTaskV2;

/// The holder of the game state reaches the features through the game's side of it.
Routine startLocalApi() {
    // Set before init() runs, so that the state holder can already ask for the migration saves or
    // a reset while it starts. Every loading makes a new LocalGame, which loses nothing because
    // the class has no fields.
    LocalApi::Instance().setGame(makeRef<LocalGame>());
    return LocalApi::Instance().init();
}

// The runner is made anew for every loading, like the game's side of the local API above.
Task<void> initAbTests() {
    return RemoteConfigManager::Instance().initAbTests(makeRef<RemoteAbTestRunner>());
}

/// Which of the two lists of the manager loading a step belongs to.
enum class Loading {
    /// "ManagerLoading.onlyOnceEarly", on the first loading of the process alone.
    FirstOnly,
    /// "ManagerLoading.EachTimeManagerInit", on every loading.
    EachTime,
};

/// One step of the manager loading: its list, its name in the loading traces, the task that starts
/// it, and what a re-login does to its manager. A manager that a re-login drops is made anew by
/// the next loading; one that it keeps lives for the whole process.
struct ManagerStep {
    // stepsOf filters by this field. A step keeps its place relative to the others of its own
    // list, whatever stands between them in the table.
    Loading loading;
    // A string literal in the table, so the pointer stays valid for the whole process.
    const char* name;
    // A plain function pointer, so a lambda in the table must not capture anything; this keeps the
    // table constexpr. It is called once for each list that is built and returns a task for that
    // loading. Some steps ignore the name, because the task they return is made elsewhere.
    Ref<ILoadingTaskV2> (*start)(std::string name);
    /// Empty: the re-login keeps it, or the step starts no manager.
    void (*relogin)() = nullptr;
};

// Spelled out in the table instead of a bool, so that an entry tells by itself what a re-login
// does.
enum class Relogin { Drops, Keeps };

/// The step that runs a manager's `init` to its end, be that a call, a routine or a task.
template <class M>
Ref<ILoadingTaskV2> startManager(std::string name) {
    // The instance is looked up inside the lambda, when the step runs, and not while the list is
    // being built. A manager is therefore not created by its own step before those above it have
    // been started. The lambda's return type follows that of `init`, which lets `create` tell a
    // call, a routine and a task apart.
    return create(std::move(name), [] { return M::Instance().init(); });
}

// Both branches of the choice are compiled, so M needs a static `relogin` without parameters even
// when it is listed with Relogin::Keeps. For Keeps the pointer is null and reloginManagers passes
// the step over.
template <class M>
constexpr ManagerStep manager(Loading loading, const char* name, Relogin relogin) {
    return {loading, name, &startManager<M>, relogin == Relogin::Drops ? &M::relogin : nullptr};
}

// Shorthand for the recurring list, where most managers belong. A manager for the first loading
// alone uses manager<M>() with Loading::FirstOnly.
template <class M>
constexpr ManagerStep eachTime(const char* name, Relogin relogin) {
    return manager<M>(Loading::EachTime, name, relogin);
}

/// The manager loading, in its order: a manager may rely on all those above it in its list, and on
/// none below. The names are those of the loading traces, which are not always the managers' own:
/// "BalanceManager" starts `BalancesManager`, "Discoveries" `DiscoveriesManager`, "MergeDemand"
/// `MergeDemandManager`, "ProgressiveButtonManager" `ProgressivePricesManager` and
/// "PurchaseBonusManager" `FirstPurchaseBonusManager`. A TODO names a step that a later feature
/// adds in its place, and whether a re-login drops its manager.
constexpr ManagerStep MANAGER_STEPS[] = {
    manager<PricelistManager>(Loading::FirstOnly, "PriceListManager", Relogin::Drops),
    {Loading::FirstOnly, "SubscriptionsCoreManager",
     [](std::string) {
         // Runs while the list is being built, so the PaymentsManager instance is asked for here,
         // ahead of its own step in the recurring list. What happens in this step must not count
         // on that manager's `init` having run.
         return SubscriptionsCoreManager::getLoadingTask(&PaymentsManager::Instance());
     }},
    {Loading::FirstOnly, "ProductId",
     [](std::string name) { return create(name, ProductId::init); }},

    {Loading::EachTime, "Zendesk",
     [](std::string) { return forkTask(ZendeskHelp::getLoadingTask(GameConfig::Zendesk())); }},
    {Loading::EachTime, "Analytics",
     [](std::string) { return waitFor(AnalyticsLoading::loadingRequirement()); }},
    {Loading::EachTime, "LocalApi", [](std::string name) { return create(name, startLocalApi); }},
    {Loading::EachTime, "AbTests", [](std::string name) { return create(name, initAbTests); }},
    eachTime<MonetizationManager>("MonetizationManager", Relogin::Drops),
    eachTime<BalancesManager>("BalanceManager", Relogin::Drops),
    eachTime<EnergyManager>("EnergyManager", Relogin::Drops),
    eachTime<ExperienceManager>("ExperienceManager", Relogin::Drops),
    eachTime<ExperienceLockManager>("ExperienceLockManager", Relogin::Drops),
    eachTime<CrystalsManager>("CrystalsManager", Relogin::Drops),
    eachTime<CoinsManager>("CoinsManager", Relogin::Drops),
    eachTime<TicketsManager>("TicketsManager", Relogin::Keeps),
    eachTime<DiscoveriesManager>("Discoveries", Relogin::Keeps),
    eachTime<MergeTablesManager>("MergeTablesManager", Relogin::Drops),
    eachTime<PaymentsManager>("PaymentsManager", Relogin::Drops),
    eachTime<BoosterManager>("BoosterManager", Relogin::Drops),
    eachTime<TutorialManager>("TutorialManager", Relogin::Drops),
    eachTime<RequestsManager>("RequestsManager", Relogin::Drops),
    eachTime<DailyBonusManager>("DailyBonusManager", Relogin::Drops),
    eachTime<CrossPromoManager>("CrossPromoManager", Relogin::Drops),
    eachTime<TaskItemsForDailyTask>("TaskItemsForDailyTask", Relogin::Keeps),
    eachTime<TaskItemsForTournamentTask>("TaskItemsForTournamentTask", Relogin::Keeps),
    eachTime<TaskManager>("TaskManager", Relogin::Drops),
    eachTime<BoardTasksSkipManager>("BoardTasksSkipManager", Relogin::Drops),
    eachTime<BoardTaskItemOfferManager>("BoardTaskItemOfferManager", Relogin::Drops),
    eachTime<DownloadManager>("DownloadManager", Relogin::Keeps),
    eachTime<PlayerAvatarManager>("PlayerAvatarManager", Relogin::Drops),
    eachTime<SaleManager>("SaleManager", Relogin::Drops),
    eachTime<PiggyEventManager>("PiggyBank", Relogin::Drops),
    eachTime<FriendsManager>("FriendsManager", Relogin::Drops),
    eachTime<TournamentMatchMakingManager>("TournamentMatchMakingManager", Relogin::Drops),
    {Loading::EachTime, "MatchMakingRequestsLoading",
     [](std::string name) {
         // Two managers share this step, each under a name of its own inside the group. An entry
         // has room for one relogin function, and the one given below is the weekend tournament's.
         return create(
             std::move(name),
             LoadingTasks{startManager<TravelWorldEventManager>("TravelWorldEventManager"),
                          startManager<WeekendTournamentManager>("WeekendTournamentManager")});
     },
     &WeekendTournamentManager::relogin},
    eachTime<MergeEventsManager>("MergeEventsManager", Relogin::Drops),
    eachTime<MergeDemandManager>("MergeDemand", Relogin::Keeps),
    eachTime<DailyDealsManager>("DailyDealsManager", Relogin::Keeps),
    eachTime<DailyRewardedVideoManager>("DailyRewardedVideoManager", Relogin::Keeps),
    eachTime<ProgressivePricesManager>("ProgressiveButtonManager", Relogin::Keeps),
    eachTime<TrainShipmentsManager>("TrainShipmentsManager", Relogin::Keeps),
    eachTime<BattlePassManager>("BattlePassManager", Relogin::Drops),
    eachTime<FreeVideoPrizeManager>("FreeVideoPrizeManager", Relogin::Drops),
    eachTime<WeekendSaleEventManager>("WeekendSaleManager", Relogin::Drops),
    eachTime<FirstPurchaseBonusManager>("PurchaseBonusManager", Relogin::Drops),
    eachTime<GiftRushEventManager>("GiftRushEventManager", Relogin::Drops),
    eachTime<BuildBundleManager>("BuildBundleManager", Relogin::Drops),
    eachTime<VipManager>("VipManager", Relogin::Keeps),
    eachTime<EnergyLotteryManager>("EnergyLotteryManager", Relogin::Drops),
    eachTime<ProgressiveVideoManager>("ProgressiveVideoManager", Relogin::Keeps),
    eachTime<HalloweenEventManager>("HalloweenEventManager", Relogin::Drops),
    eachTime<SuperFriendManager>("SuperFriendManager", Relogin::Drops),
    eachTime<ChristmasEventManager>("ChristmasEventManager", Relogin::Keeps),
    eachTime<CrystalsPayBackEventManager>("CrystalsPayBackEventManager", Relogin::Drops),
    {Loading::EachTime, "AfterManagersLoaded",
     [](std::string) { return AnalyticsLoading::getAfterManagersLoadedTask(); },
     &AnalyticsManager::relogin},
};

// Builds one of the two lists in table order. The start functions are called at once, but the
// managers' `init` calls sit inside the returned tasks and run later. For Loading::FirstOnly the
// result holds three steps: "PriceListManager", "SubscriptionsCoreManager" and "ProductId".
Ref<ILoadingTaskV2> stepsOf(Loading loading, std::string listName) {
    LoadingTasks steps;
    for (const ManagerStep& step : MANAGER_STEPS) {
        if (step.loading == loading) {
            // The name is turned into a string of its own for each call, so a start function may
            // move it away without touching the table.
            steps.push_back(step.start(step.name));
        }
    }
    return create(std::move(listName), steps);
}

// Each call makes a new TesselGameApi, so the early and the late loading do not share one.
TesselFeatures getTesselFeatures() {
    return {makeRef<TesselGameApi>()};
}

RewardedVideoBasicConfig getRewardedVideoConfig() {
    return {
        .maxLoadTime = 10,
        .manualInit = true,
        .preloadPolicy = VideoAdPreloadPolicy::AlwaysPreloadAsync,
        .logRewardedVideo =
            [](VideoAdAnalyticsEvent event, const RewardedVideoAnalyticsParameters& parameters) {
                // Looked up again for each event. The configuration outlives a re-login, and a
                // reference kept from the time it was built could point to a manager that the
                // re-login has dropped.
                AnalyticsManager::Instance().logRewardedVideo(event, parameters);
            },
    };
}

// Both tasks get the same features, and so the same game API object. This part stands ahead of the
// recurring list, so it must not rely on a manager that is started there.
Ref<ILoadingTaskV2> tesselEarlyLoading() {
    const TesselFeatures features = getTesselFeatures();
    return create("ManagerLoading.tesselEarlyLoading",
                  {TesselLoading::getLoadingTask(features),
                   TesselLoading::getRewardedVideoLoadingTask(features, getRewardedVideoConfig())});
}

Ref<ILoadingTaskV2> tesselLateLoading() {
    // Delayed, so that its remote settings are read after the A/B tests have had their say.
    const auto startInterstitials = [] {
        return TesselLoading::getInterstitialVideoLoadingTask(
            getTesselFeatures(), InterstitialConfigBuilder::getConfig());
    };
    // The list type is written out because there is a single element: bare braces around one task
    // could also be read as initialising a parameter of another type.
    return create("ManagerLoading.tesselLateLoading",
                  LoadingTasks{createDelayed(startInterstitials)});
}

// Added on the first loading alone, after the managers and the late ad loading, so the push
// notifications start when those steps are behind them.
Ref<ILoadingTaskV2> onlyOnceLate() {
    return create("ManagerLoading.onlyOnceLate",
                  LoadingTasks{PushNotificationLoading::getLoadingTask()});
}

} // namespace

Ref<ILoadingTaskV2> ManagerLoading::getLoadingTask() {
    // Read once, because both parts for the first loading must follow the same answer. With the
    // flag unset the list gets six entries: the early one-time steps, the early ads, the recurring
    // steps, the late ads, the push notifications and the mark. With the flag set it gets four,
    // without the one-time steps and the push notifications.
    const bool wasManagersLoaded = LoadGame::IsGameReady();
    const auto list = makeRef<LoadingTaskListV2>("ManagerLoading");
    if (!wasManagersLoaded) {
        list->addTask(stepsOf(Loading::FirstOnly, "ManagerLoading.onlyOnceEarly"));
    }
    // The order counts: the recurring steps include "AbTests", whose outcome the late ad loading
    // needs, so the late part must stay behind them.
    list->addTasks({tesselEarlyLoading(),
                    stepsOf(Loading::EachTime, "ManagerLoading.EachTimeManagerInit"),
                    tesselLateLoading()});
    if (!wasManagersLoaded) {
        list->addTask(onlyOnceLate());
    }
    // Has to stay last. If the list stops before this point, the mark is not made by it, and code
    // that asks whether the game is ready is not told so too early.
    list->addTask(create("markManagersAsLoaded", LoadGame::markGameAsReady));
    return list;
}

// Calls the relogin functions directly, one after another, without building tasks; bringing the
// managers back is the work of the next getLoadingTask(). The walk covers both lists in table
// order, so a relogin function must not expect a manager listed above it to be still in place.
void ManagerLoading::reloginManagers() {
    // The player record and the endpoints first, which no step of this loading starts.
    Api::relogin();
    ApiV2::relogin();
    for (const ManagerStep& step : MANAGER_STEPS) {
        // Null for managers listed with Relogin::Keeps and for steps that name no function, such
        // as "LocalApi" and "AbTests"; calling through it would be undefined behaviour.
        if (step.relogin) {
            step.relogin();
        }
    }
}
