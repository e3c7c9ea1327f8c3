#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "board/offers/flash_sale_controller.h"
#include "board/ui/merge_item_info_button.h"
#include "framework/ads/rewarded_video_button.h"
#include "platform/base/weak.h"
#include "platform/ui/widgets.h"
#include "popups/store/ui/store_host.h"

/// One slot of a flash sale: an item for crystals, for a video or for nothing, until it sells out.
class FlashSaleItem : public Component {
public:
    void setOfferItem(const MergeOfferItem& item);
    const MergeOfferItem& activeItem() const { return activeItem_; }
    SpriteWidget& itemLogo() const { return *itemLogo_; }
    CandyButton& purchaseButtonFree() const { return *purchaseButtonFree_; }

    /// The player wants it, and can pay.
    SignalVoid signalOnClick;
    SignalVoid signalOnNotEnoughCurrency;

private:
    void onCreated() override;
    void onBuyClick();

    Child<CandyButton> purchaseButtonCrystals_{this, "crystalsButton"};
    Child<RewardedVideoButton> purchaseButtonVideo_{this, "videoButton"};
    Child<CandyButton> purchaseButtonFree_{this, "freeButton"};
    Child<GGButton> soldOutButton_{this, "soldOut"};
    Child<Label> leftItemsCount_{this, "left"};
    Child<Label> quantityLabel_{this, "quantity"};
    Child<MergeItemInfoButton> infoButton_{this};
    Child<SpriteWidget> itemLogo_{this, "itemLogo"};
    Child<StateLayout> layout_{this};
    MergeOfferItem activeItem_;
};

/// Shows one flash sale, with the time until its next offer and a button to have that now.
class FlashOfferSection : public Component {
public:
    /// Shows the sale from now on. To be called once.
    void setUpFlashSale(IStoreHost& store, const Ref<FlashSaleControllerBase>& sale);
    bool isSetUp() const { return static_cast<bool>(sale_); }
    /// Tells which level opens the sale.
    void showLocked(int requiredLevel);

    const std::vector<Ref<FlashSaleItem>>& items() const { return renderedItems_; }

    Signal<Ref<FlashSaleControllerBase>> signalOnRefreshClick;

private:
    void configure(const Attributes& attributes) override {
        attributes.read("isRefreshable", isRefreshable_);
    }
    void refreshOffer(const MergeStoreOffer& offer);
    void addItem();
    void buyOfferItem(const FlashSaleItem& widget);

    Child<Label> flashSaleExperienceLevel_{this, "requiredLevel"};
    Child<BackwardTimer> flashSaleTimer_{this};
    Child<CandyButton> refreshSale_{this, "refreshButton"};
    Child<Grid> table_{this, "items"};
    Child<StateLayout> flashSaleLayout_{this};
    bool isRefreshable_ = true;

    Weak<IStoreHost> store_;
    Ref<FlashSaleControllerBase> sale_;
    std::vector<Ref<FlashSaleItem>> renderedItems_;
};
