/*
 * Fills the parts that present VIP: the rewards, a row of buy buttons, the store's offer block and
 * the status widget. Amounts come from VipManager and products from the registered sale's info. A
 * tap on a buy button in the offer block starts a purchase, and a success ends the running sale,
 * while the change of VIP status is followed separately through isVipActive().
 */
#include "sales/ui/vip/vip_widgets.h"

#include "core/text/plural.h"
#include "core/text/translation.h"
#include "core/tween/easing.h"
#include "core/tween/tween_manager.h"
#include "economy/rewards/transaction_items.h"
#include "platform/base/log.h"
#include "sales/sale_manager.h"
#include "sales/ui/vip/vip_routes.h"
#include "sales/vip/vip_manager.h"
#include "sales/vip/vip_sale.h"
#include "services/store/subscription_records.h"

REGISTER_COMPONENT(VipRewards);
REGISTER_COMPONENT(VipBuyButton);
REGISTER_COMPONENT(StoreVipSection);
REGISTER_COMPONENT(VipInventoryWidget);
REGISTER_COMPONENT(VipWidget);

namespace {

constexpr float SWELL_SECONDS = 0.2f;
constexpr float SHRINK_SECONDS = 0.5f;
constexpr float SWELL_SCALE = 1.2f;

/// The registered VIP sale, or null when the feature is off.
Ref<VipSaleInfo> vipSaleInfo() {
    // The cast gives null for a missing sale and for an info of another type. The temporary Ref
    // lives until the end of the full expression, so the new one takes its share in time.
    return Ref<VipSaleInfo>(dynamic_cast<VipSaleInfo*>(
        SaleManager::Instance().getSaleInfoById(VipSaleInfo::SALE_ID).get()));
}

} // namespace

void VipRewards::init() {
    maxEnergyPrize_->init(makeRef<ExtraEnergyTransactionItem>(
        ExtraEnergy{.duration = 0, .amount = VipManager::extraEnergy()}));
    inventoryPrize_->init(makeRef<InventorySlotTransactionItem>(VipManager::inventorySlots()));
    strokePrize_->init(makeRef<AvatarStrokeTransactionItem>(VipManager::PRIZE_STROKE));
    noAdsPrize_->init(makeRef<NoAdsTransactionItem>());
    maxEnergyLabel_->setText(
        Translation::_("+{count} max energy", {{"count", VipManager::extraEnergy()}}));
    inventoryLabel_->setText(Translation::plural(
        "+{count} inventory slot", "+{count} inventory slots", VipManager::inventorySlots()));
}

// A subscription is tried first, as it alone brings a duration and perhaps a free trial. A plain
// product shows just its price, and with neither the error is logged and the button hidden, so no
// button without a price stays in the row.
void VipBuyButton::init(const SalePurchaseInfo& purchaseInfo) {
    if (const auto* subscription =
            dynamic_cast<const InAppSubscription*>(purchaseInfo.purchasableProduct.get())) {
        button_->setButtonText(subscription->price.ToString());
        const SubscriptionMetadata& metadata = subscription->subscriptionMetadata;
        durationLabel_->setText(metadata.subscriptionDuration.displayText());
        freeTrialTag_->setActive(metadata.trialDuration.has_value());
        if (metadata.trialDuration) {
            freeTrialLabel_->setText(Translation::_(
                "{duration} Free Trial", {{"duration", metadata.trialDuration->displayText()}}));
        }
    } else if (purchaseInfo.concreteProduct) {
        button_->setButtonText(purchaseInfo.concreteProduct->price.ToString());
        freeTrialTag_->setActive(false);
        durationLabel_->setActive(false);
    } else {
        Log::exception(std::runtime_error("[VipBuyButton] Product/Subscription for sale " +
                                          purchaseInfo.saleId + " is null"));
        sceneObject().setActive(false);
    }
}

void fillVipBuyButtons(Component& owner, Widget& row,
                       const std::vector<SalePurchaseInfo>& purchases,
                       Callback<void(const SalePurchaseInfo&)> onClick) {
    // Emptied first, so that filling the row again doesn't double its buttons.
    row.destroyChildren();
    for (const SalePurchaseInfo& purchase : purchases) {
        const auto button = owner.instantiate<VipBuyButton>(VipBuyButton::TEMPLATE, row);
        button->init(purchase);
        // Copies the purchase, because the vector may be a temporary that is gone by the time of
        // the tap.
        button->signalOnClick().AddListener(&owner, [onClick, purchase] { onClick(purchase); });
    }
}

void VipOfferBlock::init() {
    rewards_->init();
    const Ref<VipSaleInfo> sale = vipSaleInfo();
    if (!sale) {
        return;
    }
    fillVipBuyButtons(*this, *buttonsTable_, sale->getPurchaseInfos(),
                      {this, [this](const SalePurchaseInfo& purchase) { onClick(purchase); }});
    infoButton_->signalOnClick().AddListener(this, [] { VipSaleRoute::startInfoRoute(); });
    subscriptionInfoButton_->signalOnClick().AddListener(
        this, [] { VipSaleRoute::startSubscriptionsInfoRoute(); });
    // Follows the VIP status and not the purchase, so VIP gained in another way counts too.
    VipManager::Instance().isVipActive().subscribe(this, [this](bool active) {
        if (active) {
            onVipStarted();
        }
    });
}

Task<void> VipOfferBlock::onClick(SalePurchaseInfo purchaseInfo) {
    if (!canClick_) {
        co_return;
    }
    // Keeps the block alive across the wait for the purchase. Until that ends, canClick_ turns
    // further taps away; it is set back whether or not the player bought.
    const Ref<VipOfferBlock> self(this);
    canClick_ = false;
    const bool bought = co_await SaleManager::Instance().buySalePurchase(
        purchaseInfo, {RefererCategory::Vip}, std::nullopt);
    if (bought) {
        SaleManager::Instance().finishActiveSaleById(VipSaleInfo::SALE_ID);
    }
    self->canClick_ = true;
}

void StoreVipSection::init() {
    if (!VipManager::isFeatureEnabled() || VipManager::Instance().isVipActive().value()) {
        hide(true);
        return;
    }
    title_->setText(Translation::_("With VIP you get all of this:"));
    VipOfferBlock::init();
}

Task<void> StoreVipSection::hide(bool immediate) {
    const Ref<StoreVipSection> self(this);
    if (!immediate) {
        UTweenManager& tweens = UTweenManager::of(*self);
        // The waits run one after the other: the section swells to 1.2 in 0.2 s, then shrinks to
        // nothing in 0.5 s.
        co_await tweens.runActionAndWait(self->node_.get(),
                                         UTweenAction::ScaleTo(SWELL_SECONDS, SWELL_SCALE));
        co_await tweens.runActionAndWait(
            self->node_.get(), UTweenAction::ScaleTo(SHRINK_SECONDS, 0).eased(Easing::EaseOut));
    }
    // The object may have been destroyed during the tweens; its scene object must then not be
    // touched, and onHide isn't sent.
    if (self->isGone()) {
        co_return;
    }
    self->sceneObject().setActive(false);
    // Sent last, so listeners find the section already inactive.
    self->onHide.Invoke();
}

void VipWidget::onCreated() {
    VipManager::Instance().isVipActive().subscribe(this, [this](bool active) {
        // The layout is optional, so a widget without one ignores the status.
        if (layout_) {
            layout_->setState(active ? VipWidgetLayout::VipActive : VipWidgetLayout::VipDisabled);
        }
    });
}
