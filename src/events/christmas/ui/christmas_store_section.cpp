/*
 * Shows a group of lollipop offers as cards and passes a tap on a buy button upward. A section
 * creates or reuses its cards and gives each an offer; the card signals its offer, and the section
 * turns that into a signal carrying the card. When an offer signals that it was bought, its card
 * switches state by itself.
 */
#include "events/christmas/ui/christmas_store_section.h"

#include "app/prizes/transaction_item.h"
#include "framework/ui/prize_contract.h"

#include <fmt/core.h>

REGISTER_COMPONENT(ChristmasShopItem);
REGISTER_COMPONENT(ChristmasStoreSection);

// A card

void ChristmasShopItem::init(const Ref<ChristmasOfferItem>& newOfferItem) {
    // A null offer leaves the card as it was, with its present offer and listeners.
    if (!newOfferItem) {
        return;
    }
    // A card can be given another offer later, so it first leaves the old one; otherwise a
    // purchase of the old offer would still refresh this card.
    if (offerItem_) {
        offerItem_->signalOnBuy.RemoveListener(this);
    }
    offerItem_ = newOfferItem;
    buyButton_->signalOnClick().RemoveListener(this);
    buyButton_->signalOnClick().AddListener(this, [this] { onBuyButtonClick.Invoke(offerItem_); });
    priceLabel_->setText(fmt::format("{}", offerItem_->price));
    offerItem_->signalOnBuy.AddListener(this, [this] { setItemState(); });
    for (const Ref<SceneObject>& old : itemSprite_->children()) {
        old->destroy();
    }
    // Both the reward and its flying piece may be missing; the picture then stays empty, while
    // price and state are still set.
    if (const Ref<ITransactionItem> reward = offerItem_->rewardToShow()) {
        if (const Ref<IPrizeFlyingPiece> piece = reward->getFlyingPiece(*itemSprite_)) {
            piece->setSize(itemSprite_->rect().size());
        }
    }
    setItemState();
}

void ChristmasShopItem::setItemState() {
    // A card without an offer counts as not bought.
    itemState_->setState(offerItem_ && offerItem_->isPurchased
                             ? ChristmasShopItemState::AlreadyBought
                             : ChristmasShopItemState::HasToBye);
}

// A section

void ChristmasStoreSection::configure(const Attributes& attributes) {
    attributes.read("itemTemplate", christmasShopItemTemplate_);
}

void ChristmasStoreSection::clearTable() {
    for (const Ref<SceneObject>& card : table_->children()) {
        card->destroy();
    }
    currentItems_.clear();
}

void ChristmasStoreSection::init(const std::vector<Ref<ChristmasOfferItem>>& offerItems) {
    // An empty group removes the cards left from an earlier call and lays the table out again.
    if (offerItems.empty()) {
        clearTable();
        table_->reposition();
        return;
    }
    refreshTable(offerItems);
}

void ChristmasStoreSection::refreshTable(const std::vector<Ref<ChristmasOfferItem>>& offerItems) {
    // Only the number of offers decides. Three offers after three others go into the existing
    // cards, in order; four after three destroy the cards and build new ones.
    if (currentItems_.size() != offerItems.size()) {
        clearTable();
        for (const Ref<ChristmasOfferItem>& offer : offerItems) {
            const Ref<ChristmasShopItem> card =
                instantiate<ChristmasShopItem>(christmasShopItemTemplate_, *table_);
            card->sceneObject().setName(fmt::format("offer{}", offer->index));
            card->init(offer);
            currentItems_.push_back(card);
        }
        table_->reposition();
    } else {
        for (size_t i = 0; i < offerItems.size(); ++i) {
            currentItems_[i]->init(offerItems[i]);
        }
    }
    for (const Ref<ChristmasShopItem>& card : currentItems_) {
        // This runs for new and reused cards alike. A reused card still has the listener from the
        // previous call, which is removed before it is added again.
        card->onBuyButtonClick.RemoveListener(this);
        // The card holds this listener, so it must not hold the card.
        card->onBuyButtonClick.AddListener(
            this, [this, item = card.get()](const Ref<ChristmasOfferItem>&) {
                onBuyClick.Invoke(Ref<ChristmasShopItem>(item));
            });
    }
}

SceneObject& ChristmasStoreSection::getFirstOffer() const {
    return currentItems_.size() >= 2 ? currentItems_.front()->sceneObject()
                                     : const_cast<SceneObject&>(sceneObject());
}
