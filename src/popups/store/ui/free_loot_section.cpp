/*
 * Shows the rewards that are given for watching videos and hands them out visually. The widgets
 * are found in the scene, and a widget's position in widgets_ is also the index of its offer in
 * the manager. Resets by the timer and watched videos both end in updateFreeLootOffers, which
 * redraws every widget.
 */
#include "popups/store/ui/free_loot_section.h"

#include "app/icons/global_icon_storage.h"
#include "board/ui/all_merge_items_rendering.h"
#include "platform/base/lists.h"

#include <fmt/core.h>

REGISTER_COMPONENT(FreeLootOfferWidget);
REGISTER_COMPONENT(FreeLootSection);

void FreeLootOfferWidget::updateOfferWidget(const RewardedVideoOffer& offer) {
    const MergeItemQuantity& reward = offer.getRewardForCurrentStep();
    const Ref<Sprite> icon =
        GlobalIconStorage::Instance().freeLootStorage.getIcon(offer.customIconId);
    // An icon set for the offer wins over the sprite of the reward item.
    itemLogo_->setSprite(icon ? icon : AllMergeItemsRendering::getSpriteForItem(*reward.item()));
    quantityLabel_->setActive(offer.showPrizeQuantity);
    quantityLabel_->setText(fmt::format("x{0}", reward.amount));
    infoButton_->setItem(reward.item());
    infoButton_->sceneObject().setActive(!offer.hideItemInfoButton);
    offerAvailableLayout_->setState(offer.isOfferAvailable() ? "Available" : "SoldOut");
}

void FreeLootSection::init(IStoreHost& store) {
    store_ = &store;
    for (FreeLootOfferWidget* widget : sceneObject().findAll<FreeLootOfferWidget>()) {
        // Read before the push, so it equals the position the widget is about to get: 0 for the
        // first.
        const int index = Lists::count(widgets_);
        widget->signalOnWatchClick().AddListener(this,
                                                 [this, index] { onFreeLootButtonClick(index); });
        widgets_.push_back(widget);
    }
    timer_->signalOnTimeUp.AddListener(this, [this] { updateFreeLootOffers(); });
    updateFreeLootOffers();
}

void FreeLootSection::updateFreeLootOffers() {
    DailyRewardedVideoManager& manager = DailyRewardedVideoManager::Instance();
    // The reset precedes reading the time and the offers, so both are those of the current period.
    manager.tryToResetOffers();
    timer_->startTimer(manager.getTimeToResetOffers());
    for (int index = 0; index < Lists::count(widgets_); ++index) {
        widgets_[index]->sceneObject().setActive(index < manager.offersCount());
        widgets_[index]->updateOfferWidget(manager.getOfferByIndex(index));
    }
}

Task<void> FreeLootSection::onFreeLootButtonClick(int offerIndex) {
    DailyRewardedVideoManager& manager = DailyRewardedVideoManager::Instance();
    // Copied before the wait, as the offer's current step may have moved on once the video is
    // over.
    const MergeItemQuantity reward = manager.getOfferByIndex(offerIndex).getRewardForCurrentStep();
    const bool watched = co_await manager.watchOfferRewardedVideo(
        VideoAdReferrer::StoreFreeLoot, offerIndex, store_->currentEvent());
    if (watched && store_) {
        // The animation starts before the refresh, which can put another item into the same logo.
        store_->showFlyAnimation(widgets_[offerIndex]->itemLogoWidget(), reward);
        updateFreeLootOffers();
    }
}
