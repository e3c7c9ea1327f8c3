/*
 * Fills the inventory's panel for the slots offer. A caller gets the sale from runningOffer and
 * passes it to init, which shows the panel only when both a price and the contents of the product
 * are known.
 */
#include "sales/ui/inventory_slots_offer_panel.h"

#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/text/plural.h"
#include "core/text/translation.h"
#include "economy/payments/price_list.h"
#include "sales/item_pack_sales.h"

REGISTER_COMPONENT(InventorySlotsOfferPanel);

std::optional<Sale> InventorySlotsOfferPanel::runningOffer() {
    return SaleManager::Instance().getActiveSaleById(InventorySlotsSaleInfo::SALE_ID);
}

bool InventorySlotsOfferPanel::init(const Sale& sale) {
    const std::optional<PaymentProductId> product = sale.info->paymentProductId();
    const std::optional<InAppPrice> price = SaleManager::getPrice(*sale.info);
    const std::optional<TransactionBenefit> benefit =
        product ? PricelistManager::Instance().getPurchaseBenefit(*product) : std::nullopt;
    // Set in both cases, so a panel hidden by an earlier init shows again once the price and the
    // contents are there.
    sceneObject().setActive(price && benefit);
    if (!price || !benefit) {
        return false;
    }
    // Only the slots are counted; whatever else the pack holds does not appear on the label.
    const int slots =
        benefit->balances.getBalance(MergeInventoryController::BALANCE_ID_INVENTORY_SLOT);
    slotsLabel_->setText(Translation::plural("+{count} slot", "+{count} slots", slots));
    timer_->startTimer(sale.endTime);
    buyButton_->setButtonText(price->ToString());
    // The panel buys nothing itself: the click goes on to signalOnBuyClick for its owner to
    // handle.
    buyButton_->signalOnClick().AddListener(this, signalOnBuyClick);
    return true;
}
