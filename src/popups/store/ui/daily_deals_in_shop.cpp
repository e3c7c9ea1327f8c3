/*
 * Shows the deal of the day and replaces it when the timer runs out. Time up calls init again,
 * which reads the new day and restarts the timer, while a player update in between can only hide
 * the section.
 */
#include "popups/store/ui/daily_deals_in_shop.h"

#include "backend/player/api.h"
#include "popups/store/daily_deals_manager.h"

REGISTER_COMPONENT(DailyDealsInShop);

void DailyDealsInShop::init() {
    DailyDealsManager& manager = DailyDealsManager::Instance();
    // Comes first, so that the bought flag and the offer read below belong to the current day.
    manager.tryToChangeDay();
    offer_ = manager.curDealBought() ? std::nullopt : manager.getCurrentOffer();
    sceneObject().setActive(offer_.has_value());
    offerTimer_->startTimer(manager.calculateTimeTillNextDay());
    if (offer_) {
        background_->setSprite(manager.getTodaySprite());
        buyOfferButton_->setButtonText(offer_->getPrice());
        prizeHolder_->init(offer_->gift);
        if (weekendSaleBonus_) {
            weekendSaleBonus_->init(offer_->gift);
        }
    }
}

void DailyDealsInShop::onCreated() {
    // The listeners are attached here because init runs again each day and would add them anew.
    buyOfferButton_->signalOnClick().AddListener(this,
                                                 [this] { onBuyOutClick.Invoke(offer_.value()); });
    offerTimer_->signalOnTimeUp.AddListener(this, [this] { init(); });
    // A slow payment goes through when the store is open again.
    Api::Instance().playerUpdate.subscribe(this, [this] {
        if (offer_ && DailyDealsManager::Instance().curDealBought()) {
            sceneObject().setActive(false);
        }
    });
}
