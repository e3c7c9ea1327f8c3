#pragma once

#include "app/animations/looping_animations.h"
#include "board/ui/merge_item_info_button.h"
#include "sales/ui/sale_pop_ups.h"

/// A pack that shows its contents in a row of prizes, and buys by itself.
class PrizeRowSalePopUp : public SalePopUp {
public:
    void init(const Sale& sale);

protected:
    /// Puts the prizes of the pack in the order in which it shows them.
    virtual void arrangePrizes(const TransactionBenefit&, TransactionItems&) {}

    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<PrizeViewersHolder> prizeHolder_{this};
    OptionalChild<SalePopUpStickersHolder> stickersHolder_{this};
    Child<BackwardTimer> timer_{this};
};

/// The rare item just merged, with crystals and energy.
class SpecialMergePackSalePopUp final : public PrizeRowSalePopUp {
public:
    static void showPopUp(const Sale& sale, CallbackVoid onClose, CallbackSuccess onPurchaseEnd);

private:
    /// The merge item first, and its information at hand.
    void arrangePrizes(const TransactionBenefit& benefit, TransactionItems& items) override;
    void onBuyClick() override { buyDirectly({RefererCategory::SpecialMergePackSale}); }

    Child<MergeItemInfoButton> infoButton_{this};
};

/// Extra inventory slots, with crystals.
class InventorySlotsOfferPopUp final : public PrizeRowSalePopUp {
public:
    static void showPopUp(const Sale& sale, CallbackVoid onClose, CallbackSuccess onPurchaseEnd);

private:
    /// The slots first.
    void arrangePrizes(const TransactionBenefit& benefit, TransactionItems& items) override;
    void onBuyClick() override { buyDirectly({RefererCategory::InventorySlotsSale}); }
};

/// The pack that follows a milestone of the story.
class MilestoneSalePopUp final : public PrizeRowSalePopUp {
public:
    static constexpr const char* SCENE_NAME = "MilestoneSalePopUp";

    static void showPopUp(const Sale& sale, CallbackVoid onClose, CallbackSuccess onPurchaseEnd);

private:
    void onBuyClick() override { buyDirectly({RefererCategory::MilestoneSale}); }
};

/// The holiday pack of the first days of July.
class IndependenceDaySalePopUp final : public PrizeRowSalePopUp {
public:
    static void showPopUp(const Sale& sale, CallbackVoid onClose, CallbackSuccess onPurchaseEnd);

private:
    void onBuyClick() override;
};

/// Crystals, energy and the chests of the generator that the board lacks.
class GeneratorsPackSalePopUp final : public SalePopUp {
public:
    /// A picture with an amount.
    class SingleObjectContainer : public Component {
    public:
        Child<SpriteWidget> icon{this, "icon"};
        Child<CandyLabel> amount{this, "amount"};
    };
    /// Several pictures with one amount.
    class MultipleObjectsContainer : public Component {
    public:
        std::vector<SpriteWidget*> icons() const;
        Child<CandyLabel> amount{this, "amount"};
    };

    static void showPopUp(const Sale& sale, CallbackVoid onClose, CallbackSuccess onPurchaseEnd);

    void init(const Sale& sale);

private:
    void onBuyClick() override { buyDirectly({RefererCategory::GeneratorsPackSale}); }

    Child<SingleObjectContainer> crystalsPrize_{this, "crystalsPrize"};
    Child<SingleObjectContainer> energyPrize_{this, "energyPrize"};
    Child<MultipleObjectsContainer> chestPrizes_{this, "chestPrizes"};
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<GGButton> infoButton_{this, "infoButton"};
    OptionalChild<SalePopUpStickersHolder> stickersHolder_{this};
    Child<BackwardTimer> timer_{this};
};

/// One bundle of a pop-up that sells several: a button with its price, or "Sold Out" once the
/// bundle is bought, and maybe a button that tells about it.
class SaleSubOffer : public Component {
public:
    virtual void init(const SalePurchaseInfo& salePurchaseInfo);
    void initBuyButton(const SalePurchaseInfo& salePurchaseInfo);
    void initDecorInfoButton();

    Signal<SalePurchaseInfo> signalOnBuyClick;
    SignalVoid signalOnDecorInfoClick;

private:
    Child<CandyButton> buyButton_{this, "buyButton"};
    OptionalChild<GGButton> decorInfoButton_{this, "decorInfoButton"};
    OptionalChild<AnimationPulseBigSmall> buttonAnimation_{this};
};

/// One bundle of a Christmas offer, with its contents.
class ChristmasEventSubOffer : public SaleSubOffer {
public:
    void init(const SalePurchaseInfo& salePurchaseInfo) override;

private:
    Child<PrizeViewersHolder> prizeViewersHolder_{this, "prizeHolder"};
};

/// The goody bag of the last days of Christmas, which its route buys.
class ChristmasCurrencyOfferPopUp final : public SalePopUp {
public:
    /// Calls back with the filled pop-up.
    static void showPopUp(const Sale& sale, Callback<void(ChristmasCurrencyOfferPopUp&)> callback,
                          CallbackVoid onDropped);

    /// Hides at once without a sale to show.
    void init(const Sale& sale);

private:
    void onBuyClick() override {}

    Child<BackwardTimer> timer_{this};
    Child<ChristmasEventSubOffer> subOffer_{this};
    OptionalChild<SalePopUpStickersHolder> stickersHolder_{this};
};
