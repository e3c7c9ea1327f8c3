/*
 * Fills the offer's three pop-ups and its map sticker from the manager and the table of rewards.
 * The info and reward pop-ups are filled by init before the caller's callback receives them, while
 * the offer pop-up fills itself on its first frame. The sticker takes its end time from the
 * manager and also listens for the watched video.
 */
#include "free_video_prize/ui/free_video_prize_pop_ups.h"

#include "app/icons/global_icon_storage.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "free_video_prize/free_video_prize_manager.h"
#include "free_video_prize/free_video_prize_rewards.h"
#include "free_video_prize/ui/free_video_prize_route.h"

#include <fmt/core.h>

REGISTER_COMPONENT(FreeVideoPrizePopUp);
REGISTER_COMPONENT(FreeVideoPrizeInfoViewer);
REGISTER_COMPONENT(FreeVideoPrizeInfoPopUp);
REGISTER_COMPONENT(FreeVideoPrizeRewardPopUp);
REGISTER_COMPONENT(FreeVideoPrizeButton);

// The offer

void FreeVideoPrizePopUp::createPopUp(Callback<void(FreeVideoPrizePopUp&)> callback,
                                      CallbackVoid onDropped) {
    openInActiveScene<FreeVideoPrizePopUp>(SCENE_NAME, std::move(callback), std::move(onDropped));
}

void FreeVideoPrizePopUp::onFirstFrame() {
    // Asks the manager instead of drawing, so the prize on show is the one that
    // giveFreeVideoPrizeReward grants.
    prizeHolder_->init(FreeVideoPrizeManager::Instance().getFreeVideoPrizeReward());
}

// The info

void FreeVideoPrizeInfoViewer::init(const FreeVideoPrizeRewardBase& reward) {
    initIcon(reward);
    // These are the bounds before rounding: 50 and 250 read "x50-250".
    amountLabel_->setText(fmt::format("x{0}-{1}", reward.minAmount(), reward.maxAmount()));
}

void FreeVideoPrizeInfoViewer::initIcon(const FreeVideoPrizeRewardBase& reward) {
    // A sample of the kind brings its currency's picture.
    if (const Ref<ITransactionItem> item =
            BonusGiftExtensions::asTransactionItem(reward.getReward())) {
        // The sample's random amount is not granted to anyone. Without an item the icon is left as
        // it was.
        prizeIcon_->init(item);
    }
}

void FreeVideoPrizeInfoPopUp::createPopUp(Callback<void(FreeVideoPrizeInfoPopUp&)> callback,
                                          CallbackVoid onDropped) {
    openInActiveScene<FreeVideoPrizeInfoPopUp>(
        SCENE_NAME,
        [callback](FreeVideoPrizeInfoPopUp& popUp) {
            popUp.init();
            if (callback) {
                callback(popUp);
            }
        },
        std::move(onDropped));
}

void FreeVideoPrizeInfoPopUp::init() {
    // Empties the table first, so calling init again does not double the rows.
    infoWidgetsTable_->destroyChildren();
    for (const auto& reward : FreeVideoPrizeRewards::rewards()) {
        instantiate<FreeVideoPrizeInfoViewer>("infoWidget", *infoWidgetsTable_)->init(*reward);
    }
}

// The prize won

void FreeVideoPrizeRewardPopUp::createPopUp(TransactionBenefit benefit,
                                            Callback<void(FreeVideoPrizeRewardPopUp&)> callback,
                                            CallbackVoid onDropped) {
    // The lambda holds its own copies of the benefit and the callback, as it may run after this
    // call has returned.
    openInActiveScene<FreeVideoPrizeRewardPopUp>(
        SCENE_NAME,
        [benefit, callback](FreeVideoPrizeRewardPopUp& popUp) {
            popUp.init(benefit);
            if (callback) {
                callback(popUp);
            }
        },
        std::move(onDropped));
}

void FreeVideoPrizeRewardPopUp::init(const TransactionBenefit& benefit) {
    rewardBenefit_ = benefit;
    claimButton_->signalOnClick().AddListener(this, [this] { onClaimButtonClick(); });
    prizeHolder_->init(benefit);
}

Task<void> FreeVideoPrizeRewardPopUp::onClaimButtonClick() {
    // Keeps the pop-up's memory alive across the await below, so the members can still be used if
    // it closes during the flight.
    const Ref<FreeVideoPrizeRewardPopUp> self(this);
    // Further clicks while the prize is flying are ignored; otherwise each would launch another
    // flight.
    if (animationStarted_) {
        co_return;
    }
    animationStarted_ = true;
    co_await prizeHolder_->launchFlyAnimations(0);
    animationStarted_ = false;
    // The reference above keeps the object but not its place on screen, so a pop-up that went away
    // during the flight must not be hidden again.
    if (!isGone()) {
        hide();
    }
}

// The sticker

Ref<FreeVideoPrizeButton> FreeVideoPrizeButton::create(SceneObject& parentWidget) {
    const TemplateStorage& stickers = GlobalIconStorage::Instance().eventButtons;
    return stickers.getExtensionTemplateObject("FreeVideoPrizeButton")
        .create<FreeVideoPrizeButton>(parentWidget);
}

void FreeVideoPrizeButton::onFirstFrame() {
    FreeVideoPrizeManager& manager = FreeVideoPrizeManager::Instance();
    // The end is read once, on the first frame; the countdown is not given a later change of the
    // record.
    start(FreeVideoPrizeManager::getEventFinishTime(), [] { FreeVideoPrizeRoute::startRoute({}); });
    // Watching ends the offer ahead of the time passed to start, so the signal has to hide the
    // sticker. The weak callback does not keep the sticker alive.
    manager.signalOnVideoWatched.subscribe(subscriptions(), weakly(this, [this] { hide(); }), true);
}
