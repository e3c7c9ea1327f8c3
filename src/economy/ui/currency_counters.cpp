/*
 * Links a counter to its currency's manager: changes of the quantity go to updateCount of the base
 * class, and updateDisplay formats the number it is given.
 */
#include "economy/ui/currency_counters.h"

#include "core/text/numbers_format.h"
#include "economy/wallet/wallet_managers.h"

REGISTER_COMPONENT(CoinsQuantityAutoUpdate);
REGISTER_COMPONENT(CrystalsQuantityAutoUpdate);
REGISTER_COMPONENT(TicketsQuantityAutoUpdate);

void CurrencyQuantityAutoUpdate::onFirstFrame() {
    // The base class has its first frame before the subscription can call updateCount.
    AutoUpdatePrizeDestination::onFirstFrame();
    Currency::getManager(currency_)->quantity().subscribe(
        this, [this](int count) { updateCount(count); });
}

int CurrencyQuantityAutoUpdate::getCurrentCount() const {
    return Currency::getManager(currency_)->quantity().value();
}

void CurrencyQuantityAutoUpdate::updateDisplay(int count) {
    count_->setText(NumbersFormat::formatLongNumber(count));
}
