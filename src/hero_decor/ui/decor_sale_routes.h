/*
 * Runs a decor sale from its pop-up to the handing out of the decor. One template holds the flow,
 * and its parameters supply the sale pop-up, the info pop-up, the confirmation and the referer.
 * The pop-up's signals lead back into the route, and a successful purchase either goes straight to
 * the base route or passes through the confirmation first.
 */
#pragma once

#include "hero_decor/ui/decor_confirmation_routes.h"
#include "sales/ui/sale_route_base.h"

/// Shows a decor sale's pop-up, and hands out the decor when its bundle has been bought.
template <class SalePopUp, class InfoPopUp, class Confirmation, RefererCategory Referer>
class EpisodeDecorSaleRoute : public MultipleSaleRouteBase {
protected:
    PurchaseReferer saleReferer() const override { return {Referer}; }

    void openPopUp() override {
        // The callbacks below hold this reference, so the route outlives this call for as long as
        // the pop-up may still report to it. A dropped opening is handled like a close, so the
        // route hears of an end even if no pop-up appears.
        const Ref<EpisodeDecorSaleRoute> self(this);
        SalePopUp::showPopUp(
            sale,
            [self](SalePopUp& popUp) {
                popUp.signalOnClose.AddListener(&popUp, [self] { self->onClose(); });
                popUp.signalOnBuyClick.AddListener(
                    &popUp, [self](const SalePurchaseInfo& bought) { self->onBuyClick(bought); });
                popUp.signalOnDecorInfoClick.AddListener(&popUp,
                                                         [self] { self->onDecorInfoClick(); });
            },
            [self] { self->onClose(); });
    }

    void onDecorInfoClick() { InfoPopUp::showPopUp(sale); }

    void onSuccessPurchase(const SalePurchaseInfo& salePurchaseInfo) override {
        auto* decorSale = dynamic_cast<IEpisodeDecorSale*>(sale.info.get());
        GameScene* scene = GameScene::activeScene();
        // A sale without a decor offer ends the route through its callback, without the base
        // class's purchase handling.
        if (!decorSale || !decorSale->decorOffer()) {
            callCallback();
            return;
        }
        const Ref<DecorOffer> offer = decorSale->decorOffer();
        const DecorVariantData variant = offer->getCurrentDecorVariant();
        // Only the product of the current decor variant leads to the confirmation. Another bundle,
        // or a purchase that completes with no active scene, takes the base route at once.
        if (variant.paymentProductId != salePurchaseInfo.paymentProductId || !scene) {
            MultipleSaleRouteBase::onSuccessPurchase(salePurchaseInfo);
            return;
        }
        const Ref<EpisodeDecorSaleRoute> self(this);
        Confirmation::confirmPurchase(*scene, sale, offer, variant, [self, salePurchaseInfo] {
            // The base is named explicitly because a plain virtual call would come back to this
            // override and start the confirmation again.
            self->MultipleSaleRouteBase::onSuccessPurchase(salePurchaseInfo);
        });
    }
};

class RavavizoVidoHeroDecorSaleRoute final
    : public EpisodeDecorSaleRoute<RavavizoVidoHeroDecorSalePopUp, RavavizoVidoHeroDecorInfoPopUp,
                                   RavavizoVidoHeroDecorSaleConfirmationRoute,
                                   RefererCategory::RavavizoVidoEpisode1HeroDecorSale> {};

// Its info pop-up derives from DecorInfoPopUp directly, so it shows text without the heroine.
class RavavizoVido2HeroDecorSaleRoute final
    : public EpisodeDecorSaleRoute<RavavizoVido2HeroDecorSalePopUp, RavavizoVido2HeroDecorInfoPopUp,
                                   RavavizoVido2HeroDecorSaleConfirmationRoute,
                                   RefererCategory::RavavizoVidoEpisode2HeroDecorSale> {};

class ZodidavidIvedaHeroDecorSaleRoute final
    : public EpisodeDecorSaleRoute<ZodidavidIvedaHeroDecorSalePopUp,
                                   ZodidavidIvedaHeroDecorInfoPopUp,
                                   ZodidavidIvedaHeroDecorSaleConfirmationRoute,
                                   RefererCategory::ZodidavidIvedaEpisode1HeroDecorSale> {};

class ChristmasEventSaleRoute final
    : public EpisodeDecorSaleRoute<ChristmasEventSalePopUp, ChristmasEventSaleInfoPopUp,
                                   ChristmasEventSaleConfirmationRoute,
                                   RefererCategory::ChristmasEventHeroDecorSale> {};
