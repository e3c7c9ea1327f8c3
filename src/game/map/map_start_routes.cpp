/*
 * Runs the chain of pop-ups and checks that greets the player when the map opens.
 * showStartRoutes() passes an ordered list of mini routes to the runner, continues with
 * showInGameRoutes() and ends with the caller's callback. showInGameRoutes() is also used alone,
 * for instance before the task pop-up opens. A flag kept for the whole process tells the first
 * completed run from later ones.
 */
#include "game/map/map_start_routes.h"

#include "app/loading/load_game.h"
#include "app/routes/mini_route_runner.h"
#include "app/scenes/game_scene.h"
#include "core/util/process_wide.h"
#include "energy_lottery/ui/energy_lottery_route.h"
#include "events/christmas/ui/christmas_event_routes.h"
#include "events/framework/ui/merge_events_route.h"
#include "events/halloween/ui/halloween_event_route.h"
#include "free_video_prize/ui/free_video_prize_route.h"
#include "gift_rush/ui/gift_rush_routes.h"
#include "hero_decor/ui/decor_confirmation_routes.h"
#include "payback/ui/crystals_pay_back_event_routes.h"
#include "piggy/ui/piggy_event_route.h"
#include "popups/store/ui/build_bundle/build_bundle_routes.h"
#include "popups/store/ui/payment_route.h"
#include "popups/ui/daily_bonus/daily_bonus_route.h"
#include "popups/ui/interstitial_viewer.h"
#include "popups/ui/missing_item_pop_up.h"
#include "popups/ui/prompt_routes.h"
#include "sales/ui/sales_route.h"
#include "sales/ui/vip/vip_routes.h"
#include "season/ui/battle_pass_routes.h"
#include "social/ui/invite_friend_reward_pop_up.h"
#include "social/ui/invite_friends.h"
#include "social/ui/like_mini_route.h"
#include "social/ui/push_permission_route.h"
#include "social/ui/social_login_route.h"
#include "social/ui/subscriptions_route.h"
#include "tournament/ui/weekend_tournament_route.h"
#include "tutorials/ui/map/choose_level_tutorials.h"
#include "weekend_sale/ui/weekend_sale_event_route.h"
#include "world/ui/missing_milestones_route.h"
#include "world_view/map/event_new_episode_popup.h"

namespace {

// The order is a priority. Lost progress, damaged actions and pending payments stand ahead of
// sales and invitations, and confirmations of earlier purchases ahead of the events' own offers. A
// fresh start limits the number of pop-ups, so a route moved towards the end may not get its turn
// in that run.
std::vector<MiniRoute> launchRoutesOrder() {
    return {
        ProgressLossRoute::miniRoute,
        SettingsResetRoute::miniRoute,
        DamagedActionsRoute::miniRoute,
        ProcessPendingPaymentsRoute::miniRoute,
        SubscriptionsRoute::miniRoute,
        ChooseLevelTutorials::miniRoute,
        RavavizoVidoMissingMilestonesRoute::miniRoute,
        MissingItemRoute::miniRoute,
        RateMiniRoute::miniRoute,
        LikeMiniRoute::miniRoute,
        InviteFriends::miniRouteInvite,
        InterstitialViewer::miniRoute(VideoAdReferrer::MapSceneOpen),
        PushMiniRoute::miniRoute,
        HeroDecorConfirmationRoute::miniRoute,
        RavavizoVidoHeroDecorSaleConfirmationRoute::miniRoute,
        RavavizoVido2HeroDecorSaleConfirmationRoute::miniRoute,
        // A decor paid for while its hand-out was cut short would otherwise never arrive.
        ZodidavidIvedaHeroDecorSaleConfirmationRoute::miniRoute,
        ChristmasEventSaleConfirmationRoute::miniRoute,
        HalloweenBonusGiftRoute::miniRoute,
        ChristmasInitialGiftRoute::miniRoute,
        MergeEventsRoute::miniRoute,
        WeekendSaleEventRoute::miniRoute,
        BattlePassRoute::miniRoute,
        TournamentEventRoute::miniRoute,
        PiggyEventRoute::miniRoute,
        HalloweenEventRoute::miniRoute,
        ChristmasEventRoute::miniRoute,
        FreeVideoPrizeRoute::miniRoute,
        EnergyLotteryRoute::miniRoute,
        GiftRushEventRoute::miniRoute,
        CrystalsPayBackEventRoute::miniRoute,
        VipRoute::miniRoute,
        InviteFriendsRewardRoute::miniRoute,
        DailyBonusRoute::miniRoute,
        SalesRoute::miniRoute,
        UpdateGameRoute::miniRoute,
        SocialLoginRoute::miniRoute,
        BuildBundleMainPopUpRoute::miniRoute,
        EventNewEpisodePopupRoute::miniRoute,
    };
}

// Kept through processWide and not in the scene, so a map that is opened again still finds it; a
// new process starts with false.
struct StartRoutesHistory {
    /// A run has come to its end in this process.
    bool isRouteDone = false;
};

} // namespace

void MapStartRoutes::showStartRoutes(GameScene& scene, CallbackVoid callback) {
    // With an invalid time the routes are skipped but the callback still runs, so callers can
    // continue. The history is left alone, and the next run with a valid time still counts as
    // fresh.
    if (LoadGame::isTimeInvalid()) {
        callback();
        return;
    }
    const auto args = makeRef<MiniRouteParams>();
    // Example: on the first opening isRouteDone is false, so freshStart is true and the limit
    // below applies. Once that run has finished, the next opening has freshStart false and keeps
    // the default limit.
    args->freshStart = !processWide<StartRoutesHistory>().isRouteDone;
    args->currentSceneType = scene.mergeSceneType();
    if (args->freshStart) {
        args->maxShownPopupsCount = MAX_POPUPS_ON_FRESH_START;
    }
    const auto finish = [callback] {
        // Set at the very end, so a run that is cut short leaves the next one fresh. It comes
        // before the callback, so routes started from there already see a completed run.
        processWide<StartRoutesHistory>().isRouteDone = true;
        callback();
    };
    // Pending payments are handled twice, near the head of the list and again in the in-game
    // routes, which catches a payment that arrived while the pop-ups were open.
    MiniRouteRunner::startMiniRoute(
        scene, args, launchRoutesOrder(),
        weakly(&scene, [&scene, finish] { showInGameRoutes(scene, finish); }));
}

// The callback runs after the route, so whatever the caller wants to open waits until pending
// payments have been dealt with.
void MapStartRoutes::showInGameRoutes(GameScene& scene, CallbackVoid callback) {
    MiniRouteRunner::startRoutes(scene, {ProcessPendingPaymentsRoute::inGameRoute},
                                 std::move(callback));
}
