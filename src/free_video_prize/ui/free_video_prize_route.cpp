/*
 * Carries the free video prize offer from the start route to the pop-up of the prize won.
 * miniRoute decides whether the offer's pop-up may be shown, and startRoute makes a route object
 * whose pop-ups then lead from one to the next through their signals. The info pop-up leads back
 * to the offer, while a watched video leads to the prize. The paths that finish the flow meet in
 * callCallback, which hands control back to the caller.
 */
#include "free_video_prize/ui/free_video_prize_route.h"

#include "analytics/analytics_types.h"
#include "app/routes/route.h"
#include "core/util/process_wide.h"
#include "economy/ads/video_ads.h"
#include "free_video_prize/free_video_prize_manager.h"
#include "free_video_prize/ui/free_video_prize_pop_ups.h"

namespace {

FreeVideoPrizeManager& prize() {
    return FreeVideoPrizeManager::Instance();
}

/// For the whole process.
struct FreeVideoPrizeHistory {
    bool isPopUpShownOnStart = false;
};

} // namespace

void FreeVideoPrizeRoute::miniRoute(GameScene&, MiniRouteParams& args, CallbackVoid callback) {
    FreeVideoPrizeHistory& history = processWide<FreeVideoPrizeHistory>();
    // A new offer is tried before the pop-up budget, so that it may start on a visit that shows it
    // only by its sticker.
    const bool due = args.currentSceneType != MergeSceneType::Zovorozev &&
                     (FreeVideoPrizeManager::isFreeVideoPrizeActive()
                          ? !history.isPopUpShownOnStart
                          : prize().tryStartNewFreeVideoPrizeOffer());
    // When the budget refuses, an offer started just now leaves isPopUpShownOnStart false, so a
    // later call with room finds it active and shows its pop-up then.
    if (due && args.canShowPopup()) {
        history.isPopUpShownOnStart = true;
        ++args.shownPopupsCount;
        // The route owns the callback from here on, so the code below, which would call it at
        // once, must not be reached.
        return startRoute(std::move(callback));
    }
    if (callback) {
        callback();
    }
}

void FreeVideoPrizeRoute::startRoute(CallbackVoid callback) {
    makeRef<FreeVideoPrizeRoute>(std::move(callback))->openFreeVideoPrizePopUp();
}

void FreeVideoPrizeRoute::openFreeVideoPrizePopUp() {
    FreeVideoPrizePopUp::createPopUp(
        {this,
         [this](FreeVideoPrizePopUp& popUp) {
             const Ref<FreeVideoPrizePopUp> shown(&popUp);
             popUp.watchButton().signalOnClick.AddListener(
                 &popUp, {this, [this, shown] { watchRewardedVideo(shown); }});
             popUp.signalOnClose.AddListener(&popUp, {this, [this] { callCallback(); }});
             popUp.infoButton().signalOnClick().AddListener(&popUp,
                                                            {this, [this, shown] {
                                                                 // A tap that comes after hiding has begun is
                                                                 // dropped, so the info pop-up is not opened twice.
                                                                 if (!shown->hideStarted()) {
                                                                     shown->hide();
                                                                     openFreeVideoPrizeInfoPopUp();
                                                                 }
                                                             }});
         }},
        {this, [this] { callCallback(); }});
}

void FreeVideoPrizeRoute::openFreeVideoPrizeInfoPopUp() {
    FreeVideoPrizeInfoPopUp::createPopUp(
        {this,
         [this](FreeVideoPrizeInfoPopUp& popUp) {
             popUp.signalOnClose.AddListener(&popUp, {this, [this] { openFreeVideoPrizePopUp(); }});
         }},
        {this, [this] { callCallback(); }});
}

Task<void> FreeVideoPrizeRoute::watchRewardedVideo(Ref<FreeVideoPrizePopUp> popUp) {
    // Keeps the route alive while the coroutine is suspended, as the code after the video still
    // uses its members.
    const Ref<FreeVideoPrizeRoute> self(this);
    // One video at a time, so that a second tap cannot grant the prize twice.
    if (isWatching_) {
        co_return;
    }
    isWatching_ = true;
    FreeVideoPrizeManager& manager = prize();
    const bool watched = co_await GameRewardedVideo::Viewer().showVideoAsync(
        GameRewardedVideo::createReferer(VideoAdReferrer::FreeVideoPrize, "FreeVideoPrize",
                                         manager.getFreeVideoPrizeReward(), manager.eventInfo()));
    // Cleared before the result is looked at, so that a player whose video was not watched can tap
    // again.
    isWatching_ = false;
    if (!watched) {
        co_return;
    }
    // The pop-up may have been closed while the video ran. The prize is given in that case too.
    if (!popUp->isGone() && !popUp->hideStarted()) {
        popUp->hide();
    }
    // The grant comes before the pop-up, so it does not wait for the player to dismiss anything.
    prize().giveFreeVideoPrizeReward();
    openRewardsPopUp();
}

void FreeVideoPrizeRoute::openRewardsPopUp() {
    FreeVideoPrizeRewardPopUp::createPopUp(prize().getFreeVideoPrizeReward(),
                                           {this,
                                            [this](FreeVideoPrizeRewardPopUp& popUp) {
                                                popUp.signalOnHide.AddListener(
                                                    &popUp, {this, [this] { callCallback(); }});
                                            }},
                                           {this, [this] { callCallback(); }});
}

void FreeVideoPrizeRoute::callCallback() {
    // The member is emptied before the call, so a second path that ends the flow, or one entered
    // from inside the callback, finds nothing to run.
    if (CallbackVoid callback = std::exchange(lastCallback_, {})) {
        callback();
    }
}
