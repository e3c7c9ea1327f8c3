/*
 * Keeps a row of item widgets in step with the latest offer of a sale controller. The controller
 * publishes offers, the section fits the number of widgets to them, and each widget picks its look
 * and checks whether it can be bought. A valid click returns to the section, which asks the
 * controller to buy and has the store host play the animation. A shortage of crystals goes to the
 * host instead.
 */
#include "popups/store/ui/flash_offer_section.h"

#include "app/scenes/game_scene.h"
#include "board/ui/all_merge_items_rendering.h"
#include "core/text/translation.h"
#include "economy/wallet/wallet_managers.h"

REGISTER_COMPONENT(FlashSaleItem);
REGISTER_COMPONENT(FlashOfferSection);

namespace {

std::string_view lookOf(const MergeOfferItem& item) {
    // Stock is checked before the currency, so a free item with amount 0 looks sold out unless it
    // is infinite.
    if (item.itemQuantity.amount < 1 && !item.isInfinite) {
        return "SoldOut";
    }
    switch (item.currency) {
    case MergeOfferItem::Currency::Free:
        return "Free";
    case MergeOfferItem::Currency::Video:
        return "Video";
    default:
        return "NormalCrystals";
    }
}

} // namespace

void FlashSaleItem::setOfferItem(const MergeOfferItem& item) {
    activeItem_ = item;
    layout_->setState(lookOf(item));
    purchaseButtonCrystals_->setCoinsQuantity(item.price);
    if (const MergeItem* boardItem = item.itemQuantity.item()) {
        infoButton_->setItem(boardItem);
        itemLogo_->setSprite(AllMergeItemsRendering::getSpriteForItem(*boardItem));
    }
    leftItemsCount_->setActive(!item.isInfinite);
    leftItemsCount_->setText(Translation::_("{count} left", {{"count", item.itemQuantity.amount}}));
    quantityLabel_->setActive(item.offerType != FlashOfferType::Item);
    quantityLabel_->setText(std::to_string(item.quantity));
}

void FlashSaleItem::onCreated() {
    // All four buttons share one handler, as the item's state and not the button decides what
    // happens. The sold out button thereby leads to the toast.
    for (SignalVoid* click :
         {&purchaseButtonCrystals_->signalOnClick(), &purchaseButtonVideo_->signalOnClick,
          &purchaseButtonFree_->signalOnClick(), &soldOutButton_->signalOnClick()}) {
        click->AddListener(this, [this] { onBuyClick(); });
    }
}

void FlashSaleItem::onBuyClick() {
    if (activeItem_.itemQuantity.amount < 1) {
        GameScene::activeScene()->showToast(Translation::_("The item is out of stock."));
    } else if (activeItem_.currency == MergeOfferItem::Currency::Crystals &&
               !CrystalsManager::Instance().isEnoughCrystals(activeItem_.price)) {
        signalOnNotEnoughCurrency.Invoke();
    } else {
        signalOnClick.Invoke();
    }
}

void FlashOfferSection::setUpFlashSale(IStoreHost& store,
                                       const Ref<FlashSaleControllerBase>& sale) {
    store_ = &store;
    // Set before the listeners and subscriptions below, which all work through sale_.
    sale_ = sale;
    flashSaleLayout_->setState("Unlocked");
    refreshSale_->sceneObject().setActive(isRefreshable_);
    refreshSale_->signalOnClick().AddListener(this, [this] { signalOnRefreshClick.Invoke(sale_); });
    flashSaleTimer_->signalOnTimerUpdate.AddListener(this, [this] { sale_->updateTime(); });
    // Forced, as an offer does not count as expired until a moment after its end.
    flashSaleTimer_->signalOnTimeUp.AddListener(this, [this] { sale_->generateOffer(true); });

    sale->generateOffer();
    sale->currentRefreshPrice().subscribe(
        this, [this] { refreshSale_->setCoinsQuantity(sale_->getRefreshSaleCrystalsPrice()); });
    sale->lastOffer().subscribe(this, [this](const std::optional<MergeStoreOffer>& offer) {
        // Without an offer the whole section is hidden, and the next offer brings it back.
        sceneObject().setActive(offer.has_value());
        if (offer) {
            refreshOffer(*offer);
        }
    });
}

void FlashOfferSection::showLocked(int requiredLevel) {
    flashSaleLayout_->setState("Locked");
    flashSaleExperienceLevel_->setText(std::to_string(requiredLevel));
}

void FlashOfferSection::refreshOffer(const MergeStoreOffer& offer) {
    // Widgets are reused, and only the difference is destroyed or added: going from 6 items to 4
    // removes the last two. Afterwards widget i shows offer i.
    while (renderedItems_.size() > offer.offers.size()) {
        renderedItems_.back()->sceneObject().destroy();
        renderedItems_.pop_back();
    }
    while (renderedItems_.size() < offer.offers.size()) {
        addItem();
    }
    for (std::size_t i = 0; i < offer.offers.size(); ++i) {
        renderedItems_[i]->setOfferItem(offer.offers[i]);
    }
    flashSaleTimer_->startTimer(offer.validUntil);
}

void FlashOfferSection::addItem() {
    const auto item = instantiate<FlashSaleItem>("flashSaleItem", *table_);
    // The widget is captured by plain reference, since a Ref stored in its own signal would make
    // it hold itself.
    item->signalOnClick.AddListener(this, [this, &widget = *item] { buyOfferItem(widget); });
    item->signalOnNotEnoughCurrency.AddListener(this, [this] { store_->onNotEnoughCrystals(); });
    renderedItems_.push_back(item);
}

void FlashOfferSection::buyOfferItem(const FlashSaleItem& widget) {
    // A copy, because activeItem returns a reference to a field that setOfferItem overwrites when
    // the offer is refreshed.
    const MergeOfferItem wanted = widget.activeItem();
    if (sale_->buyOfferItem(wanted.placement, wanted, store_->currentEvent())) {
        // One piece flies, as the amount in itemQuantity is the stock left and not what was
        // bought.
        store_->showFlyAnimation(widget.itemLogo(),
                                 {wanted.itemQuantity.mergeItemSerializationId, 1});
    }
}
