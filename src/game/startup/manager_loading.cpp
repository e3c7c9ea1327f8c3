#include "game/startup/manager_loading.h"

#include "app/config/game_config.h"
#include "app/loading/load_game.h"
#include "app/support/zendesk_help.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/transport/api_v2.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/offers/board_task_item_offer_manager.h"
#include "board/offers/merge_demand_manager.h"
#include "board/rules/booster_manager.h"
#include "board/tables/merge_tables_manager.h"
#include "core/loading/loading_task_v2.h"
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
#include "framework/bootstrap/tessel_loading.h"
#include "game/download_manager.h"
#include "game/startup/local_game.h"
#include "game/startup/service_loading.h"
#include "game/startup/tessel_game_api.h"
#include "popups/store/daily_deals_manager.h"
#include "popups/store/daily_rewarded_video_manager.h"
#include "social/analytics/analytics_manager.h"
#include "tutorials/tutorial_manager.h"
#include "world/board_tasks/board_tasks_skip_manager.h"
#include "world/daily/task_requirement_generator.h"
#include "world/task_manager.h"

namespace {

using namespace LoadingTaskV2;

/// The step that runs a manager's `init` to its end, be that a call, a routine or a task.
template <class M>
Ref<ILoadingTaskV2> start(std::string taskId) {
    return create(std::move(taskId), [] { return M::Instance().init(); });
}

/// The holder of the game state reaches the features through the game's side of it.
Routine startLocalApi() {
    LocalApi::Instance().setGame(makeRef<LocalGame>());
    return LocalApi::Instance().init();
}

Task<void> initAbTests() {
    return RemoteConfigManager::Instance().initAbTests(makeRef<RemoteAbTestRunner>());
}

/// A manager may rely on all those above it, and on none below.
Ref<ILoadingTaskV2> getEachTimeManagerInit() {
    const LoadingTasks steps{
        forkTask(ZendeskHelp::getLoadingTask(GameConfig::Zendesk())),
        waitFor(AnalyticsLoading::loadingRequirement()),
        create("LocalApi", startLocalApi),
        create("AbTests", initAbTests),
        start<MonetizationManager>("MonetizationManager"),
        start<BalancesManager>("BalanceManager"),
        start<EnergyManager>("EnergyManager"),
        start<ExperienceManager>("ExperienceManager"),
        start<ExperienceLockManager>("ExperienceLockManager"),
        start<CrystalsManager>("CrystalsManager"),
        start<CoinsManager>("CoinsManager"),
        start<TicketsManager>("TicketsManager"),
        start<DiscoveriesManager>("Discoveries"),
        start<MergeTablesManager>("MergeTablesManager"),
        start<PaymentsManager>("PaymentsManager"),
        start<BoosterManager>("BoosterManager"),
        start<TutorialManager>("TutorialManager"),
        // TODO(friends): "RequestsManager"
        start<DailyBonusManager>("DailyBonusManager"),
        // TODO(social): "CrossPromoManager"
        start<TaskItemsForDailyTask>("TaskItemsForDailyTask"),
        // TODO(events): "TaskItemsForTournamentTask"
        start<TaskManager>("TaskManager"),
        start<BoardTasksSkipManager>("BoardTasksSkipManager"),
        start<BoardTaskItemOfferManager>("BoardTaskItemOfferManager"),
        start<DownloadManager>("DownloadManager"),
        // TODO(avatar): "PlayerAvatarManager"
        // TODO(sales): "SaleManager"
        // TODO(events): "PiggyBank"
        // TODO(friends): "FriendsManager", "TournamentMatchMakingManager"
        // TODO(events): "MatchMakingRequestsLoading", "TravelWorldEventManager",
        // "MergeEventsManager"
        start<MergeDemandManager>("MergeDemand"),
        start<DailyDealsManager>("DailyDealsManager"),
        start<DailyRewardedVideoManager>("DailyRewardedVideoManager"),
        start<ProgressivePricesManager>("ProgressiveButtonManager"),
        // TODO(events): "TrainShipmentsManager", "BattlePassManager", "FreeVideoPrizeManager"
        // TODO(events): "WeekendSaleManager"
        start<FirstPurchaseBonusManager>("PurchaseBonusManager"),
        // TODO(events): "GiftRushEventManager"
        // TODO(sales): "BuildBundleManager", "VipManager"
        // TODO(events): "EnergyLotteryManager"
        start<ProgressiveVideoManager>("ProgressiveVideoManager"),
        // TODO(events): "HalloweenEventManager"
        // TODO(friends): "SuperFriendManager"
        // TODO(events): "ChristmasEventManager", "CrystalsPayBackEventManager"
        AnalyticsLoading::getAfterManagersLoadedTask(),
    };
    return create("ManagerLoading.EachTimeManagerInit", steps);
}

Ref<ILoadingTaskV2> onlyOnceEarly() {
    const LoadingTasks steps{
        start<PricelistManager>("PriceListManager"),
        SubscriptionsCoreManager::getLoadingTask(&PaymentsManager::Instance()),
        create("ProductId", ProductId::init),
    };
    return create("ManagerLoading.onlyOnceEarly", steps);
}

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
                AnalyticsManager::Instance().logRewardedVideo(event, parameters);
            },
    };
}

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
    return create("ManagerLoading.tesselLateLoading",
                  LoadingTasks{createDelayed(startInterstitials)});
}

Ref<ILoadingTaskV2> onlyOnceLate() {
    return create("ManagerLoading.onlyOnceLate",
                  LoadingTasks{PushNotificationLoading::getLoadingTask()});
}

} // namespace

Ref<ILoadingTaskV2> ManagerLoading::getLoadingTask() {
    const bool wasManagersLoaded = LoadGame::IsGameReady();
    const auto list = makeRef<LoadingTaskListV2>("ManagerLoading");
    if (!wasManagersLoaded) {
        list->addTask(onlyOnceEarly());
    }
    list->addTasks({tesselEarlyLoading(), getEachTimeManagerInit(), tesselLateLoading()});
    if (!wasManagersLoaded) {
        list->addTask(onlyOnceLate());
    }
    list->addTask(create("markManagersAsLoaded", LoadGame::markGameAsReady));
    return list;
}

void ManagerLoading::reloginManagers() {
    Api::relogin();
    ApiV2::relogin();
    BoosterManager::relogin();
    CoinsManager::relogin();
    // TODO(events): PiggyEventManager
    CrystalsManager::relogin();
    // TODO(friends): FriendsManager, RequestsManager
    BalancesManager::relogin();
    TaskManager::relogin();
    BoardTasksSkipManager::relogin();
    BoardTaskItemOfferManager::relogin();
    EnergyManager::relogin();
    PaymentsManager::relogin();
    MergeTablesManager::relogin();
    AnalyticsManager::relogin();
    DailyBonusManager::relogin();
    // TODO(sales): SaleManager
    PricelistManager::relogin();
    MonetizationManager::relogin();
    TutorialManager::relogin();
    ExperienceLockManager::relogin();
    ExperienceManager::relogin();
    // TODO(avatar): PlayerAvatarManager
    // TODO(events): FreeVideoPrizeManager, WeekendSaleEventManager, GiftRushEventManager
    // TODO(events): CrystalsPayBackEventManager
    FirstPurchaseBonusManager::relogin();
    // TODO(sales): BuildBundleManager
    // TODO(events): EnergyLotteryManager, HalloweenEventManager, MergeEventsManager
}
