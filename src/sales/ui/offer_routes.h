#pragma once

#include "sales/ui/offer_pop_ups.h"
#include "sales/ui/sale_route_base.h"
#include "sales/ui/sale_widgets.h"

class GameScene;
class MergeGameRunner;
struct MergeCell;

/// Shows a sale whose pop-up buys by itself, with the purchase reported as `Referer`.
template <class PopUpType, RefererCategory Referer>
class DirectPurchaseSaleRoute : public SaleRouteBase {
protected:
    PurchaseReferer saleReferer() const override { return {Referer}; }
    void openPopUp() override {
        const Ref<DirectPurchaseSaleRoute> self(this);
        PopUpType::showPopUp(
            sale, [self] { self->onClose(); },
            [self](bool success) { self->onPurchaseEnd(success); });
    }
};

class GeneratorsPackSaleRoute final
    : public DirectPurchaseSaleRoute<GeneratorsPackSalePopUp, RefererCategory::GeneratorsPackSale> {
};

class InventorySlotsSaleRoute final
    : public DirectPurchaseSaleRoute<InventorySlotsOfferPopUp,
                                     RefererCategory::InventorySlotsSale> {};

class MilestoneSaleRoute final
    : public DirectPurchaseSaleRoute<MilestoneSalePopUp, RefererCategory::MilestoneSale> {};

class IndependenceDaySaleRoute final
    : public DirectPurchaseSaleRoute<IndependenceDaySalePopUp, RefererCategory::IndependenceSale> {
};

/// Offers the rare item that the player has just merged on the board.
class SpecialMergePackSaleRoute final
    : public DirectPurchaseSaleRoute<SpecialMergePackSalePopUp,
                                     RefererCategory::SpecialMergePackSale> {
public:
    /// Each time the board scene has come into view.
    static void registerOnLevelScene(GameScene& scene, MergeGameRunner& runner);
    static void onItemMerged(GameScene& scene, const MergeCell& cell);

    /// The item of the last merge, until the step that offers it runs.
    static std::string offerItemId;
};

/// Shows the Christmas goody bag, and buys it for the pop-up.
class ChristmasCurrencyOfferRoute final : public SaleRouteBase {
protected:
    PurchaseReferer saleReferer() const override {
        return {RefererCategory::ChristmasEventCurrencyOffer};
    }
    void openPopUp() override;
};

/// The milestone sale's button, with the picture of its milestone.
class MilestoneSaleIcon final : public SaleIcon {
public:
    void init(const Sale& sale) override;

private:
    Child<SpriteWidget> spriteWidget_{this, "spriteWidget"};
};
