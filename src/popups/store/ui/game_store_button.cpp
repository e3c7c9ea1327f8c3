#include "popups/store/ui/game_store_button.h"

#include "economy/payments/weekend_sale_bonus.h"
#include "framework/patterns/provided.h"
#include "framework/subjects/subject.h"
#include "popups/store/daily_deals_manager.h"
#include "popups/store/ui/game_store_pop_up.h"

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
    if (const IWeekendSaleBonus& sale = Provided<IWeekendSaleBonus>::get(); sale.isLoaded()) {
        // The map's start may begin the sale under a bar that is showing already.
        sale.started().subscribe(this, weakly(this, [this] { showWeekendSale(); }));
        showWeekendSale();
    }
}

void GameStoreButton::showWeekendSale() {
    const IWeekendSaleBonus& sale = Provided<IWeekendSaleBonus>::get();
    if (!sale.isRunning()) {
        return;
    }
    storeButtonLayout_->setState(StoreButtonType::WeekendSaleStoreButton);
    timer_->startTimer(sale.endTime());
}
