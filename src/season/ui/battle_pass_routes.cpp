#include "season/ui/battle_pass_routes.h"

#include "app/config/game_features.h"
#include "popups/ui/how_to_play_pop_up.h"
#include "season/battle_pass_manager.h"
#include "season/ui/battle_pass_frame_pop_ups.h"
#include "season/ui/battle_pass_main_pop_up.h"
#include "season/ui/battle_pass_reward_pop_up.h"
#include "season/ui/battle_pass_royal_ticket.h"

namespace {

BattlePassManager& manager() {
    return BattlePassManager::Instance();
}

} // namespace

void BattlePassSeason::startBattlePassRoute(MergeBattlePassRoutePlacement placement,
                                            CallbackVoid callback) const {
    makeRef<BattlePassSeasonPassRoute>()->start(placement, std::move(callback));
}

// The map's step

namespace BattlePassRoute {

void miniRoute(GameScene&, MiniRouteParams& args, CallbackVoid callback) {
    displayChildRoutes(args, std::move(callback));
}

void displayChildRoutes(MiniRouteParams& args, CallbackVoid callback) {
    if (!GameFeatures::battlePassFeature()) {
        return callback();
    }
    // A new season's start pop-up shows whatever the start routes have shown already.
    if (startNewEvent(args, callback)) {
        return;
    }
    const Ref<BattlePassSeason> season = manager().getActiveBattlePassEvent();
    if (!manager().isBattlePassActive() || !season) {
        return callback();
    }
    if (manager().isBattlePassTimeEnded()) {
        return season->startBattlePassRoute(MergeBattlePassRoutePlacement::OnTimeUp, callback);
    }
    if (manager().canGiveDailyPrize()) {
        // The season pop-up follows the daily prize, whether the prize was taken or dropped.
        return BattlePassGiftRoute::battlePassRewardPopUp(
            season->getDailyPrizeItems(), [season, callback] {
                season->startBattlePassRoute(MergeBattlePassRoutePlacement::OnSceneOpen, callback);
            });
    }
    if (manager().shouldAutoShow() && args.canShowPopup()) {
        ++args.shownPopupsCount;
        return season->startBattlePassRoute(MergeBattlePassRoutePlacement::OnSceneOpen, callback);
    }
    callback();
}

bool startNewEvent(MiniRouteParams& args, CallbackVoid callback) {
    const Ref<BattlePassSeason> season = manager().startNewBattlePass();
    if (!season) {
        return false;
    }
    ++args.shownPopupsCount;
    season->startBattlePassRoute(MergeBattlePassRoutePlacement::OnEventStart, std::move(callback));
    return true;
}

} // namespace BattlePassRoute

// A season's run

void BattlePassRouteBase::start(MergeBattlePassRoutePlacement placement, CallbackVoid callback) {
    callback_ = std::move(callback);
    switch (placement) {
    case MergeBattlePassRoutePlacement::OnSceneOpen:
    case MergeBattlePassRoutePlacement::OnStickerClick:
        return openMainPopUp();
    case MergeBattlePassRoutePlacement::OnTimeUp:
        return showFinishPopUp();
    case MergeBattlePassRoutePlacement::OnEventStart:
        return showStartPopUp();
    }
}

void BattlePassRouteBase::showStartPopUp() {
    const Ref<BattlePassSeason> season = manager().getActiveBattlePassEvent();
    if (!season) {
        return finish();
    }
    BattlePassEnterEventPopUp::createPopUp(
        season,
        {this,
         [this](BattlePassEnterEventPopUp& popUp) {
             popUp.signalOnContinue.AddListener(
                 &popUp, {this, [this, &popUp] { onStartPlayClick(popUp); }});
             popUp.signalOnClose.AddListener(&popUp, {this, [this] { finish(); }});
         }},
        {this, [this] { finish(); }});
}

void BattlePassRouteBase::onStartPlayClick(BattlePassEnterEventPopUp& popUp) {
    popUp.hide();
    showInfoPopUp();
}

void BattlePassRouteBase::showInfoPopUp() {
    GameScene* scene = GameScene::activeScene();
    if (!scene || !manager().getActiveBattlePassEvent()) {
        return finish();
    }
    HowToPlayPopUp::create(*scene,
                           {this,
                            [this] {
                                if (manager().getActiveBattlePassEvent()) {
                                    openMainPopUp();
                                } else {
                                    finish();
                                }
                            }},
                           HowToPlayLayout::BattlePassSeasonPass);
}

void BattlePassRouteBase::showFinishPopUp() {
    FinalBattlePassRoute::tryToStartRoute({this, [this] { finish(); }});
}

void BattlePassRouteBase::finish() {
    if (callback_) {
        std::exchange(callback_, {})();
    }
}

void BattlePassSeasonPassRoute::openMainPopUp() {
    BattlePassMainPopUp::createPopUp({this, [this](BattlePassMainPopUp& popUp) { connect(popUp); }},
                                     {this, [this] { finish(); }});
}

void BattlePassSeasonPassRoute::connect(BattlePassMainPopUp& popUp) {
    popUp.onInfoClick.AddListener(&popUp, {this, [this, &popUp] { onInfoButtonClicked(popUp); }});
    popUp.onGoldenTicketClick.AddListener(&popUp,
                                          {this, [this, &popUp] { onGoldenTicketClicked(popUp); }});
    popUp.signalOnClose.AddListener(&popUp, {this, [this] { finish(); }});
    popUp.signalOnTimeUp.AddListener(&popUp, {this, [this] { showFinishPopUp(); }});
    popUp.signalOnGrandPrizeTaken.AddListener(&popUp, {this, [this] { finish(); }});
}

void BattlePassSeasonPassRoute::onInfoButtonClicked(BattlePassMainPopUp& popUp) {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        return;
    }
    // Hiding raises no close signal: the how-to-play leads back to the season pop-up.
    popUp.hide();
    HowToPlayPopUp::create(*scene, {this, [this] { openMainPopUp(); }},
                           HowToPlayLayout::BattlePassSeasonPass);
}

void BattlePassSeasonPassRoute::onGoldenTicketClicked(BattlePassMainPopUp& popUp) {
    GameScene* scene = GameScene::activeScene();
    if (!scene || manager().isRoyalActive()) {
        return;
    }
    popUp.hide();
    BattlePassRoyalTicketRoute::startRoute(*scene, {this, [this](bool) { openMainPopUp(); }},
                                           {this, [this] { openMainPopUp(); }});
}

// The end of a season

void FinalBattlePassRoute::tryToStartRoute(CallbackVoid callback) {
    if (!manager().isBattlePassTimeEnded() || !manager().isBattlePassActive()) {
        return callback();
    }
    startRoute(std::move(callback));
}

void FinalBattlePassRoute::startRoute(CallbackVoid callback) {
    makeRef<FinalBattlePassRoute>(std::move(callback))->showPopUp();
}

void FinalBattlePassRoute::showPopUp() {
    FinalBattlePassPopUp::createPopUp(
        {this,
         [this](FinalBattlePassPopUp& popUp) {
             popUp.signalOnContinue.AddListener(&popUp, {this, [this, &popUp] { onClose(popUp); }});
             popUp.signalOnClose.AddListener(&popUp, {this, [this, &popUp] { onClose(popUp); }});
         }},
        {this, [this] { finish(); }});
}

void FinalBattlePassRoute::onClose(PopUp& popUp) {
    if (std::exchange(isClosed_, true)) {
        return;
    }
    popUp.hide();
    const std::optional<TransactionBenefit> unclaimed = manager().stopActiveBattlePass();
    if (unclaimed) {
        BattlePassGiftRoute::displayUnclaimedRewards(*unclaimed, {this, [this] { finish(); }});
    } else {
        finish();
    }
}

void FinalBattlePassRoute::finish() {
    if (callback_) {
        std::exchange(callback_, {})();
    }
}
