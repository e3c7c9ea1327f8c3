/*
 * Shows what the weekend sale adds to a purchase, and hides the widgets when it adds nothing. The
 * sticker relies on the bonus widget's `init` both to fill the widget and to learn whether there
 * is a bonus.
 */
#include "popups/store/ui/weekend_sale_stickers.h"

#include "economy/payments/weekend_sale_bonus.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "framework/patterns/provided.h"

REGISTER_COMPONENT(WeekendSalePurchaseBonus);
REGISTER_COMPONENT(WeekendSaleInfoSticker);
REGISTER_COMPONENT(WeekendSaleStoreSticker);

bool WeekendSalePurchaseBonus::init(const TransactionBenefit& benefit) {
    const std::optional<TransactionBenefit> bonus =
        Provided<IWeekendSaleBonus>::get().bonusFor(benefit);
    setActive(bonus.has_value());
    if (bonus) {
        purchaseBonusViewer_->init(*bonus);
    }
    return bonus.has_value();
}

bool WeekendSaleInfoSticker::init(const TransactionBenefit& benefit) {
    if (!purchaseBonusWidget_->init(benefit)) {
        setActive(false);
        return false;
    }
    setActive(true);
    // That `init` has just shown the widget. Hiding it again matches `isInfoDisplayed_`, which
    // starts as false, so the first tap opens the bonus and the second closes it.
    purchaseBonusWidget_->setActive(false);
    infoButton_->signalOnClick().AddListener(this, [this] { switchPurchaseBonusVisibility(); });
    return true;
}

void WeekendSaleInfoSticker::switchPurchaseBonusVisibility() {
    isInfoDisplayed_ = !isInfoDisplayed_;
    purchaseBonusWidget_->setActive(isInfoDisplayed_);
}

void WeekendSaleStoreSticker::onFirstFrame() {
    sceneObject().setActive(Provided<IWeekendSaleBonus>::get().isRunning());
}
