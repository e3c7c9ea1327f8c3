#include "popups/store/ui/game_store_button.h"

#include "popups/store/daily_deals_manager.h"
#include "popups/store/ui/game_store_pop_up.h"
#include "weekend_sale/weekend_sale_event_manager.h"

REGISTER_COMPONENT(GameStoreButton);

void GameStoreButton::onFirstFrame() {
    // While the scene comes up, rather than in the frame in which the store opens.
    GameStorePopUp::prepareLayout();
    attentionIcon_->setActive(!DailyDealsManager::Instance().isSameDay());
    storeButton_->signalOnClick().AddListener(this, [this] {
        attentionIcon_->setActive(false);
        signalOnClick.Invoke();
    });
    timer_->signalOnTimeUp.AddListener(
        this, [this] { storeButtonLayout_->setState(StoreButtonType::StoreButton); });
    storeButtonLayout_->setState(StoreButtonType::StoreButton);
    if (WeekendSaleEventManager::hasInstance()) {
        WeekendSaleEventManager& sale = WeekendSaleEventManager::Instance();
        // The map's start may begin the sale under a bar that is showing already.
        sale.signalOnEventStart.subscribe(this, weakly(this, [this] { showWeekendSale(); }));
        showWeekendSale();
    }
}

void GameStoreButton::showWeekendSale() {
    const WeekendSaleEventManager& sale = WeekendSaleEventManager::Instance();
    if (!sale.isEventActive()) {
        return;
    }
    storeButtonLayout_->setState(StoreButtonType::WeekendSaleStoreButton);
    timer_->startTimer(sale.eventEndTime());
}
