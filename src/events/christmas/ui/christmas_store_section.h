#pragma once

#include "app/prizes/prize_destination.h"
#include "app/widgets/candy_label.h"
#include "events/christmas/christmas_event_shop.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/table.h"

NAMED_ENUM(ChristmasShopItemState, HasToBye = 0, AlreadyBought = 1);

/// A place that flying prizes land on, and that never asks to be lifted above the pop-ups.
class ChristmasShopPrizeDestination : public PrizeDestination {
protected:
    bool canRequestDestination() const override { return false; }
};

/// One card of the lollipop shop: what it dresses, its price and its buy button, or that it is
/// bought.
class ChristmasShopItem final : public ChristmasShopPrizeDestination {
public:
    void init(const Ref<ChristmasOfferItem>& newOfferItem);
    void setItemState();
    const Ref<ChristmasOfferItem>& offerItem() const { return offerItem_; }
    GGButton& buyButton() const { return *buyButton_; }

    Signal<Ref<ChristmasOfferItem>> onBuyButtonClick;

private:
    Child<GGButton> buyButton_{this, "buyButton"};
    Child<StateLayout> itemState_{this};
    Child<SpriteWidget> itemSprite_{this, "itemSprite"};
    Child<CandyLabel> priceLabel_{this, "priceLabel"};
    Ref<ChristmasOfferItem> offerItem_;
};

/// A group of the shop's offers as a table of cards.
class ChristmasStoreSection final : public Component {
public:
    void init(const std::vector<Ref<ChristmasOfferItem>>& offerItems);
    /// The first card, for the lesson; the section itself while it holds fewer than two.
    SceneObject& getFirstOffer() const;
    SceneObject& tableForTutorial() const { return *table_; }
    const std::vector<Ref<ChristmasShopItem>>& currentItems() const { return currentItems_; }

    Signal<Ref<ChristmasShopItem>> onBuyClick;

private:
    void configure(const Attributes& attributes) override;
    void refreshTable(const std::vector<Ref<ChristmasOfferItem>>& offerItems);
    void clearTable();

    Child<Arrangement> table_{this, "table"};
    std::vector<Ref<ChristmasShopItem>> currentItems_;
    std::string christmasShopItemTemplate_ = "christmasShopItem";
};
