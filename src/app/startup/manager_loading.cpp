#include "app/startup/manager_loading.h"

#include "app/config/game_config.h"
#include "app/download_manager.h"
#include "app/startup/load_game.h"
#include "app/startup/service_loading.h"
#include "app/startup/tessel_game_api.h"
#include "app/support/zendesk_help.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/transport/api_v2.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/offers/board_task_item_offer_manager.h"
#include "board/offers/merge_demand_manager.h"
#include "board/tables/merge_tables_manager.h"
#include "core/loading/loading_task_v2.h"
#include "economy/boosters/booster_manager.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_locks.h"
#include "economy/experience/experience_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/bootstrap/tessel_loading.h"
#include "social/analytics/analytics_manager.h"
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

/// A manager may rely on all those above it, and on none below.
Ref<ILoadingTaskV2> getEachTimeManagerInit() {
    const LoadingTasks steps{
        forkTask(ZendeskHelp::getLoadingTask(GameConfig::Zendesk())),
        waitFor(AnalyticsLoading::loadingRequirement()),
        start<LocalApi>("LocalApi"),
        // TODO(economy): create("AbTests", initAbTests),
        // TODO(economy): start<MonetizationManager>("MonetizationManager"),
        // TODO(economy): start<BalancesManager>("BalanceManager"),
        // TODO(economy): start<EnergyManager>("EnergyManager"),
        // TODO(economy): start<ExperienceManager>("ExperienceManager"),
        // TODO(economy): start<ExperienceLockManager>("ExperienceLockManager"),
        // TODO(economy): start<CrystalsManager>("CrystalsManager"),
        // TODO(economy): start<CoinsManager>("CoinsManager"),
        // TODO(economy): start<TicketsManager>("TicketsManager"),
        start<DiscoveriesManager>("Discoveries"),
        start<MergeTablesManager>("MergeTablesManager"),
        // TODO(economy): start<PaymentsManager>("PaymentsManager"),
        // TODO(economy): start<BoosterManager>("BoosterManager"),
        // TODO(tutorials): start<TutorialManager>("TutorialManager"),
        // TODO(friends): "RequestsManager"
        // TODO(economy): start<DailyBonusManager>("DailyBonusManager"),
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
        // TODO(economy): start<DailyDealsManager>("DailyDealsManager"),
        // TODO(economy): start<DailyRewardedVideoManager>("DailyRewardedVideoManager"),
        // TODO(economy): start<ProgressivePricesManager>("ProgressiveButtonManager"),
        // TODO(events): "TrainShipmentsManager", "BattlePassManager", "FreeVideoPrizeManager"
        // TODO(events): "WeekendSaleManager"
        // TODO(economy): start<FirstPurchaseBonusManager>("PurchaseBonusManager"),
        // TODO(events): "GiftRushEventManager"
        // TODO(sales): "BuildBundleManager", "VipManager"
        // TODO(events): "EnergyLotteryManager"
        // TODO(economy): start<ProgressiveVideoManager>("ProgressiveVideoManager"),
        // TODO(events): "HalloweenEventManager"
        // TODO(friends): "SuperFriendManager"
        // TODO(events): "ChristmasEventManager", "CrystalsPayBackEventManager"
        AnalyticsLoading::getAfterManagersLoadedTask(),
    };
    return create("ManagerLoading.EachTimeManagerInit", steps);
}

Ref<ILoadingTaskV2> onlyOnceEarly() {
    const LoadingTasks steps{
        // TODO(economy): "PriceListManager", "SubscriptionsCoreManager", "ProductId"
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
        // TODO(economy): InterstitialConfigBuilder::getConfig()
        return TesselLoading::getInterstitialVideoLoadingTask(getTesselFeatures(),
                                                              {.manualInit = true});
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
    // TODO(economy): PaymentsManager::relogin();
    MergeTablesManager::relogin();
    AnalyticsManager::relogin();
    // TODO(economy): DailyBonusManager::relogin();
    // TODO(sales): SaleManager
    // TODO(economy): PricelistManager::relogin();
    MonetizationManager::relogin();
    // TODO(tutorials): TutorialManager::relogin();
    ExperienceLockManager::relogin();
    ExperienceManager::relogin();
    // TODO(avatar): PlayerAvatarManager
    // TODO(events): FreeVideoPrizeManager, WeekendSaleEventManager, GiftRushEventManager
    // TODO(events): CrystalsPayBackEventManager
    // TODO(economy): FirstPurchaseBonusManager::relogin();
    // TODO(sales): BuildBundleManager
    // TODO(events): EnergyLotteryManager, HalloweenEventManager, MergeEventsManager
}
