/*
 * Supplies the title, product, length and start condition of the one-day offer to remove ads, and
 * cuts a run short when removing them stops being allowed. The start condition is asked for on
 * demand, while the early end comes from a subscription that init makes.
 */
#include "sales/disable_ads_sale.h"

#include "app/events/event_window.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/payments/product_id.h"
#include "sales/sale_manager.h"

#include <utility>

std::string DisableAdsSaleInfo::saleTitle() const {
    return Translation::_("Disable Ads");
}

std::optional<PaymentProductId> DisableAdsSaleInfo::paymentProductId() const {
    return ProductId::RemoveAdsBundleOffer;
}

int64_t DisableAdsSaleInfo::duration() const {
    return TimeUtilsMS::hours(24);
}

void DisableAdsSaleInfo::init(SubjectContextRef context) {
    // The exchange returns the old value, so only the first call subscribes; a second subscription
    // would run the handler twice for each change.
    if (std::exchange(isListening_, true)) {
        return;
    }
    MonetizationManager::Instance().allowDisableAds().subscribe(context, [](const bool& allowed) {
        // Without a history entry there is no run to end. A run whose end has passed is left alone
        // too, so its recorded finish time is not overwritten.
        const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(SALE_ID);
        if (!allowed && entry &&
            !EventWindow::until(entry->timeSaleFinished).hasEnded(BackendTime::BackendNow())) {
            SaleManager& sales = SaleManager::Instance();
            sales.finishActiveSaleById(SALE_ID);
            // Brings the recorded end forward to now, as it may still lie up to 24 hours ahead.
            sales.setSaleFinishedTime(BackendTime::BackendNow(), SALE_ID);
        }
    });
}

bool DisableAdsSaleInfo::canStart() {
    return MonetizationManager::Instance().allowDisableAdsSalePurchase();
}
