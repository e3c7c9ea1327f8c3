/*
 * Opens chosen pop-ups on demand, mostly through the same routes and managers the game itself
 * uses. An opener first tests what its pop-up cannot do without, such as an active scene, a
 * running event or a waiting reward, and returns false with nothing started when that is lacking.
 * True means that the pop-up or its route was asked for, not that the player has answered it: the
 * callbacks handed over do nothing. The terms of service have no such test and report true on
 * every call.
 */
#include "programs/drive/commands/pop_up_openers.h"

#include "app/scenes/game_scene.h"
#include "backend/auth/api_auth.h"
#include "backend/player/progress_loss.h"
#include "board/discoveries/discoveries_manager.h"
#include "core/storage/key_value.h"
#include "cross_promo/cross_promo_manager.h"
#include "cross_promo/ui/cross_promo_pop_up.h"
#include "economy/referer.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/ui/christmas_event_routes.h"
#include "events/episode/ui/additional_reward_pop_up.h"
#include "events/framework/merge_events_manager.h"
#include "popups/store/ui/booster_routes.h"
#include "popups/ui/message_designs.h"
#include "popups/ui/missing_item_pop_up.h"
#include "popups/ui/terms_of_service.h"
#include "season/battle_pass_manager.h"
#include "season/battle_pass_seasons.h"
#include "season/ui/battle_pass_reward_pop_up.h"
#include "social/friends/friends_manager.h"
#include "social/ui/invite_friend_reward_pop_up.h"
#include "social/ui/social_ensure_profiles_merged_route.h"
#include "world/content/episode_info.h"
#include "world/task_manager.h"
#include "world_view/map/event_new_episode_popup.h"
#include "world_view/task_popup/one_task_pop_up.h"

namespace {

// Consent is judged by presence alone: whatever non-empty text is stored under the key counts,
// even "0" or "false".
bool hasConsented(std::string_view key) {
    return !KeyValue::readString(key).empty();
}

/// The pop-up reaches its route only while the route lives, so the last one is kept.
Ref<ZodidavidIvedaEpisodeAdditionalRewardRoute>& additionalRewardRoute() {
    // One slot serves the whole process. Assigning a new route drops the hold on the previous one,
    // so only the latest pop-up can count on its route being kept here.
    static Ref<ZodidavidIvedaEpisodeAdditionalRewardRoute> route;
    return route;
}

} // namespace

bool PopUpOpeners::startTermsOfService() {
    // Both answers are read before the pop-up is opened and captured by value, so its set-up does
    // not depend on this function's locals.
    const bool showedPolicy = hasConsented(EnsureTermsOfServiceRoute::TERMS_KEY);
    const bool showedUpdatedPolicy = hasConsented(EnsureTermsOfServiceRoute::UPGRADED_TERMS_KEY);
    PopUp::openInActiveScene<TermsOfServicePopUp>(
        "TermsOfServicePopUp", [showedPolicy, showedUpdatedPolicy](TermsOfServicePopUp& popUp) {
            popUp.init(showedPolicy, showedUpdatedPolicy);
        });
    return true;
}

bool PopUpOpeners::startCrossPromotion() {
    // The instance test must come first: the short circuit keeps Instance() from being called when
    // there is no manager.
    if (!CrossPromoManager::hasInstance() || !CrossPromoManager::Instance().canShowPromo()) {
        return false;
    }
    CrossPromoRoute::startRoute({});
    return true;
}

bool PopUpOpeners::startSeasonEntry() {
    const Ref<BattlePassSeason> season = BattlePassManager::Instance().getActiveBattlePassEvent();
    // Both halves are needed: the flag says whether the pass is running, and the null test
    // protects the call through season below.
    if (!BattlePassManager::Instance().isBattlePassActive() || !season) {
        return false;
    }
    season->startBattlePassRoute(MergeBattlePassRoutePlacement::OnEventStart, [] {});
    return true;
}

bool PopUpOpeners::startSeasonDailyPrize() {
    const BattlePassManager& manager = BattlePassManager::Instance();
    const Ref<BattlePassSeason> season = manager.getActiveBattlePassEvent();
    // Beyond a running season, the manager must still allow today's prize, so this can return
    // false while startSeasonEntry() succeeds.
    if (!manager.isBattlePassActive() || !season || !manager.canGiveDailyPrize()) {
        return false;
    }
    BattlePassGiftRoute::battlePassRewardPopUp(season->getDailyPrizeItems(), [] {});
    return true;
}

bool PopUpOpeners::startChristmasStageReward() {
    GameScene* scene = GameScene::activeScene();
    if (!scene || !ChristmasEventManager::hasInstance() ||
        !ChristmasEventManager::Instance().isEventActive()) {
        return false;
    }
    const auto& stages = ChristmasEventManager::Instance().eventReward().eventStageRewards;
    // An empty list has no front(), so it has to be ruled out first. The first stage is the one
    // shown, whichever stage the player has reached.
    if (stages.empty()) {
        return false;
    }
    ChristmasEventRoute::showStageReward(*scene, stages.front(), [] {});
    return true;
}

bool PopUpOpeners::startInvitationReward() {
    const FriendsManager& friends = FriendsManager::Instance();
    // The player's own accepted invitation takes precedence. If a referral bonus and a reward for
    // two joined friends are both waiting, only the AcceptedInvitation pop-up opens in this call.
    if (friends.hasReferralBonus().value()) {
        InviteFriendRewardPopUp::createPopUp(InviteFriendRewardMode::AcceptedInvitation, [] {});
    } else if (friends.getPendingInvitedFriendsReward() > 0) {
        InviteFriendRewardPopUp::createPopUp(InviteFriendRewardMode::FriendJoined, [] {});
    } else {
        return false;
    }
    return true;
}

bool PopUpOpeners::startNewEventEpisode() {
    GameScene* scene = GameScene::activeScene();
    const Ref<WorldTaskController>& line = TaskManager::Instance().ravavizoVidoTasks();
    if (!scene || !line || !EventNewEpisodePopupRoute::showPopUpCondition()) {
        return false;
    }
    const Ref<EpisodeInfo> episode = line->currentEpisodeInfo();
    // The lambda captures the Ref by value, so the episode info stays alive for as long as the
    // set-up function is held.
    PopUp::openPopUp<EventNewEpisodePopup>(
        *scene, "EventNewEpisodePopup",
        [episode](EventNewEpisodePopup& popUp) { popUp.init(*episode); });
    return true;
}

bool PopUpOpeners::startBuyBooster() {
    // A scene is the sole condition; neither the boosters owned nor the balance is looked at, and
    // the offer is for Breakdown every time.
    if (!GameScene::activeScene()) {
        return false;
    }
    BuyBoosterRoute::startBuyBooster(Booster::Breakdown, {RefererCategory::GameStoreBoosters},
                                     std::nullopt);
    return true;
}

bool PopUpOpeners::startOneTask() {
    const Ref<WorldTaskController>& story = TaskManager::Instance().mainTasks();
    // The order matters: story is tested for null before its tasks are read, and the list for
    // emptiness before front() is taken from it below.
    if (!GameScene::activeScene() || !story || story->activeMapTasks().value().empty()) {
        return false;
    }
    OneTaskPopUp::createPopUp(story->activeMapTasks().value().front(), [](OneTaskPopUp&) {});
    return true;
}

bool PopUpOpeners::startEpisodeAdditionalReward() {
    if (!GameScene::activeScene()) {
        return false;
    }
    // The route is stored before it opens the pop-up, because a local one would be released on
    // return while the pop-up was still showing. Calling this again replaces the stored route.
    additionalRewardRoute() = makeRef<ZodidavidIvedaEpisodeAdditionalRewardRoute>();
    additionalRewardRoute()->openRewardPopUp();
    return true;
}

bool PopUpOpeners::startEpisodeTimeUp() {
    MergeEventsManager& manager = MergeEventsManager::Instance();
    // The search stops at the first event that is active but can no longer be played. If A was
    // never launched, B can still continue and C cannot, C is the one opened. Ids that were never
    // launched become null instead of reaching getOrCreateEvent(), so looking for a candidate does
    // not create events.
    for (const std::string& id : manager.getSupportedEvents()) {
        const Ref<IMergeGameEvent> event =
            manager.wasEverLaunched(id) ? manager.getOrCreateEvent(id) : nullptr;
        if (event && event->eventStatus() && event->eventStatus()->isActive &&
            !event->canContinuePlaying()) {
            event->startEventRoute(MergeRoutePlacement::OnTimeUp, [] {});
            return true;
        }
    }
    return false;
}

bool PopUpOpeners::startMissingItems() {
    DiscoveriesManager& discoveries = DiscoveriesManager::Instance();
    // Free pending items go first, and the missing ones are asked for only when there are none.
    // The flag passed to the route tells the two cases apart: true for the free items, false for
    // the others. With both kinds waiting, one call shows just the free ones.
    if (MergeItems granted = discoveries.getFreePendingItems(); !granted.empty()) {
        MissingItemRoute::startRoute(std::move(granted), true, [] {});
    } else if (MergeItems missing = discoveries.getMissingItemsPrize(); !missing.empty()) {
        MissingItemRoute::startRoute(std::move(missing), false, [] {});
    } else {
        return false;
    }
    return true;
}

bool PopUpOpeners::startProgressLoss() {
    GameScene* scene = GameScene::activeScene();
    // The loss is only peeked at here. take() is reached once a scene and a loss are both certain,
    // so a false return leaves the loss untaken for a later call.
    if (!scene || ProgressLoss::peek().kind == ProgressLoss::Kind::None) {
        return false;
    }
    ProgressLossPopUp::create(*scene, ProgressLoss::take(), {});
    return true;
}

bool PopUpOpeners::startProfilesMerge() {
    // The same copy of the login data serves the check and the route, so both judge the same
    // profile.
    const OptionalAuthData social = ApiAuth::Instance().fbData;
    if (SocialEnsureProfilesMergedRoute::isProfileMerged(social)) {
        return false;
    }
    SocialEnsureProfilesMergedRoute::startRoute(social);
    return true;
}

bool PopUpOpeners::startFreeUnlimitedEnergy() {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        return false;
    }
    // The duration is fixed and passed straight to the pop-up; the player's current energy plays
    // no part in whether it opens.
    constexpr int HOURS = 2;
    FreeUlivesPopUp::create(*scene, HOURS, {});
    return true;
}
