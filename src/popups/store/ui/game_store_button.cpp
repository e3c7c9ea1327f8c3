#include "popups/store/ui/game_store_button.h"

#include "popups/store/daily_deals_manager.h"

REGISTER_COMPONENT(GameStoreButton);

void GameStoreButton::onFirstFrame() {
    attentionIcon_->setActive(!DailyDealsManager::Instance().isSameDay());
    storeButton_->signalOnClick().AddListener(this, [this] {
        attentionIcon_->setActive(false);
        signalOnClick.Invoke();
    });
    // TODO(sales): during the weekend sale, its look and a countdown to its end.
}
