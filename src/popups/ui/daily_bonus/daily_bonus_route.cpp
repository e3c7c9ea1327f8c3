/*
 * Runs the daily bonus wheel from its first opening to the last spin. A DailyBonusRun opens a
 * pop-up whose spin signal leads through payment, the choice of a prize, its granting and the turn
 * of the wheel. The claim signal then hides that pop-up and either opens a fresh one or ends the
 * route through the caller's callback; a payment that fails takes the same exit. The scene is held
 * weakly and a pop-up can go away while a coroutine waits, which is why several steps test for
 * them again.
 */
#include "popups/ui/daily_bonus/daily_bonus_route.h"

#include "analytics/analytics_manager.h"
#include "app/routes/route.h"
#include "economy/ads/video_ads.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/patterns/provided.h"
#include "popups/store/ui/ensure_enough_routes.h"
#include "popups/ui/daily_bonus/daily_bonus_button.h"
#include "popups/ui/daily_bonus/daily_bonus_pop_up.h"
#include "popups/ui/pop_up_lessons.h"

#include <fmt/core.h>

namespace {

// Numbers the spin that is being paid for, counting from one: after 2 spins today the id is
// "daily_bonus:3". Both handlers build it before handleSpin gives the reward.
std::string nextSpinProductId() {
    return fmt::format("daily_bonus:{}", DailyBonusManager::Instance().today().allSpins() + 1);
}

Task<bool> handleCrystalsSpin(Ref<DailyBonusPopUp> popUp) {
    // Read once, so that the amount checked, shown in flight and subtracted stays the same across
    // the awaits.
    const int price = DailyBonusManager::Instance().getSpinPrice();
    if (!co_await EnsureEnoughCrystalsRoute::ensureEnoughAsync(price,
                                                               {RefererCategory::DailyBonus})) {
        co_return false;
    }
    co_await popUp->showSubtractCrystals(price);
    // A reload during the price's flight takes the wheel away, and the player with it.
    if (!popUp.isAlive()) {
        co_return false;
    }
    // Charged after the last wait, so each earlier return leaves the price untaken.
    CrystalsManager::Instance().subtractCrystals(nextSpinProductId(), price,
                                                 RefererCategory::DailyBonus);
    co_return true;
}

Task<bool> handleCoinsSpin(Ref<DailyBonusPopUp> popUp) {
    const int price = DailyBonusManager::Instance().spinPriceCoins();
    // When coins are short the wheel is hidden before ensureEnoughAsync takes over with its
    // HowToPlay action. If that ends in false, handleSpin goes on to endOrContinueRoute, which can
    // open a new wheel.
    if (!EnsureEnoughCoinsRoute::isEnoughCoins(price)) {
        popUp->hide();
    }
    if (!co_await EnsureEnoughCoinsRoute::ensureEnoughAsync(
            price, {RefererCategory::DailyBonus}, {}, OnNotEnoughCoinsAction::HowToPlay)) {
        co_return false;
    }
    co_await popUp->showSubtractCoins(price);
    if (!popUp.isAlive()) {
        co_return false;
    }
    CoinsManager::Instance().subtractCoins(nextSpinProductId(), price, RefererCategory::DailyBonus);
    co_return true;
}

// True lets the spin go ahead. Free passes with neither a charge nor a video, and a type without a
// case of its own is refused.
Task<bool> payForSpin(const Ref<DailyBonusPopUp>& popUp, PurchaseType purchaseType) {
    switch (purchaseType) {
    case PurchaseType::Crystals:
        return handleCrystalsSpin(popUp);
    case PurchaseType::Coins:
        return handleCoinsSpin(popUp);
    case PurchaseType::RewardedVideo:
        return GameRewardedVideo::Viewer().showVideoAsync(
            GameRewardedVideo::createReferer(VideoAdReferrer::DailyBonus, "spin", 1, {}));
    default:
        return completedTask(purchaseType == PurchaseType::Free);
    }
}

/// One visit to the wheel.
class DailyBonusRun : public Object {
public:
    DailyBonusRun(GameScene& scene, CallbackVoid callback)
        : scene_(&scene), callback_(std::move(callback)) {}

    void openPopUp() {
        PopUp::openPopUp<DailyBonusPopUp>(
            *scene_, "DailyBonusPopUp", {this, [this](DailyBonusPopUp& popUp) { connect(popUp); }},
            callback_);
    }

private:
    void connect(DailyBonusPopUp& popUp) {
        DailyBonusManager::Instance().markPopUpOpened();
        // Closing is wired straight to the route's callback, so it ends the route without the
        // check for further spins.
        popUp.signalOnClose.AddListener(&popUp, callback_);
        popUp.signalOnSpin.AddListener(
            &popUp, {this, [this, &popUp](PurchaseType type) { handleSpin(&popUp, type); }});
        popUp.signalOnClaimClick.AddListener(&popUp, {this, [this, &popUp] { claim(&popUp); }});
    }

    Task<void> handleSpin(Ref<DailyBonusPopUp> popUp, PurchaseType purchaseType) {
        if (!co_await payForSpin(popUp, purchaseType)) {
            co_return endOrContinueRoute(*popUp);
        }
        Provided<IPopUpLessons>::get().finishDailyBonusLesson();
        const DailyBonusSector sector = DailyBonusRewards::getRandomSector();
        AnalyticsManager::Instance().logDailyBonusSpin(purchaseType, sector);
        // Granted before the wheel turns, so that closing the game neither loses a paid prize nor
        // undoes a poor one. The counters keep the secret.
        const TransactionBenefit gift = DailyBonusManager::getReward(sector, purchaseType);
        // The payment may have waited long enough for the scene to go, so the weak reference is
        // tested first.
        if (scene_) {
            GameSceneExtensions::blockAutoUpdate(*scene_, popUp);
        }
        DailyBonusManager::Instance().giveReward(gift, purchaseType);
        // The prize is already granted here, so a lost pop-up only skips the show. The test is
        // repeated below because the turn of the wheel is another wait.
        if (popUp.isAlive()) {
            co_await popUp->startWheel(sector);
        }
        if (popUp.isAlive()) {
            popUp->showRewards(gift);
        }
    }

    Task<void> claim(Ref<DailyBonusPopUp> popUp) {
        co_await popUp->showRewardAnimation();
        endOrContinueRoute(*popUp);
    }

    void endOrContinueRoute(DailyBonusPopUp& popUp) {
        if (!scene_) {
            return;
        }
        popUp.hide();
        // Asked anew after each spin or refused payment, so the answer reflects what is left now.
        if (DailyBonusManager::Instance().getDailyBonusMode() != DailyBonusMode::NotAvailable) {
            return openPopUp();
        }
        if (auto* sticker = scene_->sceneObject().findInChildren<DailyBonusButton>()) {
            sticker->sceneObject().setActive(false);
        }
        callback_();
    }

    Weak<GameScene> scene_;
    CallbackVoid callback_;
};

} // namespace

void DailyBonusRoute::miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback) {
    // Any one of these conditions passes control straight on, with args left as they were.
    if (args.currentSceneType == MergeSceneType::Zovorozev || !args.canShowPopup() ||
        !DailyBonusManager::Instance().canAutoOpenDailyBonusPopUp()) {
        return callback();
    }
    ++args.shownPopupsCount;
    args.dailyBonusWasJustShown = true;
    startRoute(scene, std::move(callback));
}

void DailyBonusRoute::startRoute(GameScene& scene, CallbackVoid callback) {
    makeRef<DailyBonusRun>(scene, std::move(callback))->openPopUp();
}
