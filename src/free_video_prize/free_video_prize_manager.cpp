/*
 * Runs the cycle of a timed offer: it tests whether one may start, draws its reward, records its
 * end and grants the reward after the video. The stored lastFinishedTime carries the state: ahead
 * of now it is the end of a running offer, behind it the point from which the wait for the next
 * one counts. Both changes edit a copy of the record, queue it for saving and only then emit their
 * signal.
 */
#include "free_video_prize/free_video_prize_manager.h"

#include "analytics/session_manager.h"
#include "app/config/game_features.h"
#include "app/events/event_window.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "economy/experience/experience_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "free_video_prize/free_video_prize_rewards.h"

bool FreeVideoPrizeManager::isFeatureEnabled() {
    return GameFeatures::freeVideoPrizeFeature();
}

const PlayerFreeVideoPrize& FreeVideoPrizeManager::freeVideoPrize() {
    // Needs a current player, which getEventFinishTime and isFreeVideoPrizeActive test for before
    // they call this.
    return *Api::Instance().currentPlayer()->ongoingEvents.freeVideoPrize;
}

BackendTime FreeVideoPrizeManager::getEventFinishTime() {
    return Api::Instance().currentPlayer() ? freeVideoPrize().lastFinishedTime
                                           : BackendTime::Unknown;
}

bool FreeVideoPrizeManager::isFreeVideoPrizeActive() {
    return Api::Instance().currentPlayer() && BackendTime::isTimeValid() && isFeatureEnabled() &&
           !EventWindow::endingAt(freeVideoPrize().lastFinishedTime, OFFER_DURATION_MS)
                .hasEnded(BackendTime::Now());
}

bool FreeVideoPrizeManager::tryStartNewFreeVideoPrizeOffer() {
    // The clock is tested separately because isFreeVideoPrizeActive also answers false when the
    // time is invalid, which would read here as no offer running.
    if (!isFeatureEnabled() || !BackendTime::isTimeValid() ||
        LevelManager::currentLevel() < REQUIRED_PLAYER_LEVEL ||
        SessionManager::getLaunchOnTheDevice() < REQUIRED_SESSIONS_COUNT ||
        isFreeVideoPrizeActive() ||
        !EventWindow::mayReturn(freeVideoPrize().lastFinishedTime, DURATION_BETWEEN_OFFERS_MS,
                                BackendTime::Now())) {
        return false;
    }
    startNewFreeVideoPrizeOffer();
    return true;
}

void FreeVideoPrizeManager::startNewFreeVideoPrizeOffer() {
    // Replaces the previous offer's reward before the signal, so listeners that ask for the reward
    // get the new one.
    cachedReward_ = FreeVideoPrizeRewards::getRandomReward();
    PlayerFreeVideoPrize record = freeVideoPrize();
    record.lastFinishedTime = BackendTime::Now() + OFFER_DURATION_MS;
    saveFreeVideoPrize(record);
    signalOnNewOfferStart.emit();
}

const TransactionBenefit& FreeVideoPrizeManager::getFreeVideoPrizeReward() {
    if (!cachedReward_) {
        cachedReward_ = FreeVideoPrizeRewards::getRandomReward();
    }
    // The reference points into cachedReward_, so the next offer's draw changes what it refers to.
    return *cachedReward_;
}

void FreeVideoPrizeManager::giveFreeVideoPrizeReward() {
    giveReward();
    PlayerFreeVideoPrize record = freeVideoPrize();
    // Ends the offer early and counts the wait from here: an offer due to end at 12:10 and watched
    // at 12:04 stores 12:04.
    record.lastFinishedTime = BackendTime::Now();
    saveFreeVideoPrize(record);
    signalOnVideoWatched.emit();
}

void FreeVideoPrizeManager::giveReward() {
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, getFreeVideoPrizeReward(),
        RefererCategory::FreeVideoPrize, eventInfo(), "");
}

void FreeVideoPrizeManager::saveFreeVideoPrize(const PlayerFreeVideoPrize& playerFreeVideoPrize) {
    ApiPendingActions::Instance().addAction(
        makeRef<UpdateFreeVideoPrizeAction>(playerFreeVideoPrize),
        PendingActionMode::SaveImmediately);
}
