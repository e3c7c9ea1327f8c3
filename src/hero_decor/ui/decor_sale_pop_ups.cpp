/*
 * Fills the pop-ups of hero-decor sales: the bundles on offer, the description of the decor, and
 * the confirmation after payment. A sale pop-up pairs the sale's purchases with the scene's
 * sub-offers by index and passes clicks on as signals, leaving the purchase itself to its
 * listeners. An info pop-up is filled by init or initOfferDescription for an offer, and by
 * initConfirmation with bindClaim for a decor already paid for. Decor data is reached by casting
 * the sale's info, so the code checks for a sale that carries none.
 */
#include "hero_decor/ui/decor_sale_pop_ups.h"

#include "core/text/translation.h"
#include "hero_decor/decor_offer.h"
#include "platform/base/log.h"
#include "world/content/episode_info.h"
#include "world/hero/hero_definition.h"
#include "world/lines/world_task_controller.h"

#include <stdexcept>

REGISTER_COMPONENT(RavavizoVidoHeroDecorSubOffer);
REGISTER_COMPONENT(ZodidavidIvedaHeroDecorSubOffer);
REGISTER_COMPONENT(RavavizoVidoHeroDecorSalePopUp);
REGISTER_COMPONENT(RavavizoVido2HeroDecorSalePopUp);
REGISTER_COMPONENT(ZodidavidIvedaHeroDecorSalePopUp);
REGISTER_COMPONENT(ChristmasEventSalePopUp);
REGISTER_COMPONENT(RavavizoVidoHeroDecorInfoPopUp);
REGISTER_COMPONENT(RavavizoVido2HeroDecorInfoPopUp);
REGISTER_COMPONENT(ZodidavidIvedaHeroDecorInfoPopUp);
REGISTER_COMPONENT(ChristmasEventSaleInfoPopUp);

namespace {

// Null when the sale's info is of another kind, and also when there is no info, since a
// dynamic_cast of a null pointer gives null.
IEpisodeDecorSale* decorSaleOf(const Sale& sale) {
    return dynamic_cast<IEpisodeDecorSale*>(sale.info.get());
}

const DecorOffer* decorOfferOf(const Sale& sale) {
    const IEpisodeDecorSale* decorSale = decorSaleOf(sale);
    return decorSale ? decorSale->decorOffer().get() : nullptr;
}

} // namespace

void HeroDecorSubOffer::init(const SalePurchaseInfo& salePurchaseInfo) {
    SaleSubOffer::init(salePurchaseInfo);
    if (contents_ && salePurchaseInfo.saleBenefit) {
        contents_->init(*salePurchaseInfo.saleBenefit);
    }
    // The sticker is initialized even without a benefit, then with an empty one, whereas the
    // contents above are left alone in that case.
    if (weekendSaleBonusSticker_) {
        weekendSaleBonusSticker_->init(salePurchaseInfo.saleBenefit.value_or(TransactionBenefit()));
    }
}

// The sale pop-ups.

void DecorSalePopUp::init(const Sale& sale) {
    if (!sale.info) {
        hide();
        return;
    }
    setTitle(titleOf(sale));
    timer_->startTimer(sale.endTime);
    const std::vector<SalePurchaseInfo> purchases = sale.info->getPurchaseInfos();
    const std::vector<SaleSubOffer*> subOffers = sceneObject().findAll<SaleSubOffer>(true);
    // The loop below indexes both lists with the same i, so each purchase needs a sub-offer: 3
    // purchases on 2 sub-offers would read past the end at i = 2. Spare sub-offers are allowed and
    // stay as they were.
    if (purchases.size() > subOffers.size()) {
        Log::exception(std::runtime_error(
            fmt::format("[{}] Purchase infos more than popup support", sceneName())));
        hide();
        return;
    }
    IEpisodeDecorSale* decorSale = decorSaleOf(sale);
    DecorOffer* offer = decorSale ? decorSale->decorOffer().get() : nullptr;
    // Without an offer this is empty and equals no product id, so every bundle then gets its plain
    // picture.
    const std::optional<PaymentProductId> decorProduct =
        offer ? std::optional(offer->getCurrentDecorVariant().paymentProductId) : std::nullopt;
    for (size_t i = 0; i < purchases.size(); ++i) {
        SaleSubOffer& subOffer = *subOffers[i];
        subOffer.init(purchases[i]);
        showDecor(subOffer, purchases[i].paymentProductId == decorProduct);
        subOffer.signalOnBuyClick.AddListener(
            this, [this](const SalePurchaseInfo& purchase) { onBuyClick(purchase); });
        subOffer.signalOnDecorInfoClick.AddListener(this,
                                                    [this] { signalOnDecorInfoClick.Invoke(); });
    }
    // Both early returns above skip this, so a pop-up that hides itself for lack of data is not
    // reported as opened.
    SaleManager::Instance().onSalePopUpOpened(sale.info);
}

// Parts are looked up by name, and one the layout lacks is passed over, so layouts may have any
// subset of the three.
void DecorSalePopUp::showDecor(SaleSubOffer& subOffer, bool isShown) {
    for (const std::string_view name : {"decor", "decorLabel", "plain"}) {
        if (SceneObject* part = subOffer.sceneObject().find(name)) {
            part->setActive(name == "plain" ? !isShown : isShown);
        }
    }
}

std::string DecorSalePopUp::titleOf(const Sale& sale) const {
    return sale.info->saleTitle();
}

void DecorSalePopUp::onBuyClick(const SalePurchaseInfo& purchaseInfo) {
    // A click that comes once hiding has begun is dropped, so a quick double click does not ask
    // for two purchases. The signal goes out before the hide, so listeners learn of the choice
    // first.
    if (hideStarted()) {
        return;
    }
    signalOnBuyClick.Invoke(purchaseInfo);
    hide();
}

// Gives an empty title when the sale carries no decor offer.
std::string ChristmasEventSalePopUp::titleOf(const Sale& sale) const {
    const DecorOffer* offer = decorOfferOf(sale);
    return offer ? offer->offerTitle() : std::string();
}

// The info pop-ups.

void DecorInfoPopUp::init(const Sale& sale) {
    initOfferDescription(sale);
    initHero(sale);
    if (saleStatusLayout_) {
        saleStatusLayout_->setState(DecorSaleStatus::Active);
    }
}

void DecorInfoPopUp::initOfferDescription(const Sale& sale) {
    if (const DecorOffer* offer = decorOfferOf(sale)) {
        setTitle(offer->offerTitle());
        description_->setText(offer->offerDescription());
    }
}

// Leaves the description untouched and does not wire the claim button; bindClaim does that
// separately.
void DecorInfoPopUp::initConfirmation(const Sale& sale) {
    setTitle(Translation::_("Purchase success!"));
    initHero(sale);
    if (saleStatusLayout_) {
        saleStatusLayout_->setState(DecorSaleStatus::Purchased);
    }
}

void DecorInfoPopUp::bindClaim(CallbackVoid onClaim) {
    signalOnClose.AddListener(this, onClaim);
    // A hide started here sends no close, so the claim runs once either way.
    claimButton_->signalOnClick().AddListener(this, [this, onClaim] {
        if (!hideStarted()) {
            onClaim();
            hide();
        }
    });
}

void HeroDecorInfoPopUp::initHero(const Sale& sale) {
    IEpisodeDecorSale* decorSale = decorSaleOf(sale);
    // The viewer needs the offer, its task controller and, below, the episode; if one is missing
    // it is not initialized, and the rest of the pop-up is still filled.
    if (!decorSale || !decorSale->decorOffer() || !decorSale->taskController()) {
        return;
    }
    DecorOffer& offer = *decorSale->decorOffer();
    const Ref<EpisodeInfo> episode = decorSale->taskController()->getEpisodeById(offer.episodeId());
    if (!episode) {
        return;
    }
    const DecorVariantData variant = offer.getCurrentDecorVariant();
    const Ref<HeroDefinition>& hero = episode->package().mainHero;
    // A sale without a custom hero state shows the default one, and an episode without a main hero
    // passes an empty animation name.
    heroViewer_->initHeroController(*episode, decorSale->customHeroState().value_or(HeroState()),
                                    variant.tasks, variant.decorId,
                                    {hero ? hero->decorSaleAnimation : std::string()});
}
