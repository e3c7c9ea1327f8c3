/*
 * Fills the pop-ups of the single offers and connects their buttons. Most packs open through
 * showDirectPurchase and buy by themselves with buyDirectly, each under its own referer. The
 * Christmas offer instead goes through showForRoute and only signals the chosen purchase to its
 * route. Packs with a row of prizes share one init and differ in arrangePrizes, while the
 * generators pack fills fixed places in its layout.
 */
#include "sales/ui/offer_pop_ups.h"

#include "app/scenes/game_scene.h"
#include "board/tables/merge_item_transaction_item.h"
#include "board/ui/all_merge_items_rendering.h"
#include "catalog/items_list.h"
#include "core/text/numbers_format.h"
#include "core/text/translation.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "popups/store/ui/transaction_benefit_info_pop_up.h"
#include "sales/other_offer_sales.h"

#include <algorithm>

#include <fmt/core.h>

REGISTER_COMPONENT(SpecialMergePackSalePopUp);
REGISTER_COMPONENT(InventorySlotsOfferPopUp);
REGISTER_COMPONENT(MilestoneSalePopUp);
REGISTER_COMPONENT(IndependenceDaySalePopUp);
REGISTER_COMPONENT(GeneratorsPackSalePopUp);
REGISTER_COMPONENT(ChristmasCurrencyOfferPopUp);
REGISTER_COMPONENT(ChristmasEventSubOffer);
// The nested classes are registered by hand under names without their outer class. This runs
// during static initialization, and the second registration happens only if the first returns
// true. Nothing reads the variable, hence the attribute.
[[maybe_unused]] static const bool registeredPrizeContainers =
    Layouts::registerComponent("SingleObjectContainer",
                               []() -> Ref<Component> {
                                   return makeRef<GeneratorsPackSalePopUp::SingleObjectContainer>();
                               }) &&
    Layouts::registerComponent("MultipleObjectsContainer", []() -> Ref<Component> {
        return makeRef<GeneratorsPackSalePopUp::MultipleObjectsContainer>();
    });

namespace {

std::string times(int64_t amount) {
    return "x" + NumbersFormat::formatLongNumber(amount);
}

} // namespace

// Packs with a row of prizes.

void PrizeRowSalePopUp::init(const Sale& sale) {
    // The button and the timer are filled even when the contents turn out to be unknown; the row
    // of prizes is then left as it was.
    fillSale(sale, *buyButton_, timer_.get());
    if (const std::optional<TransactionBenefit> benefit =
            showContents(sale, stickersHolder_.get())) {
        TransactionItems items =
            TransactionBenefitProcessor::Instance().getTransactionItems(*benefit);
        // The order has to be settled before the holder takes the items, and the frame is fitted
        // once the prizes are in place.
        arrangePrizes(*benefit, items);
        prizeHolder_->init(items);
        prizeHolder_->fitFrame(*this);
    }
}

void SpecialMergePackSalePopUp::arrangePrizes(const TransactionBenefit& benefit,
                                              TransactionItems& items) {
    // The stable form keeps the order inside both groups: crystals, item, energy becomes item,
    // crystals, energy.
    std::ranges::stable_partition(items, [](const Ref<ITransactionItem>& item) {
        return dynamic_cast<const MergeItemTransactionItem*>(item.get()) != nullptr;
    });
    // A pack without merge items leaves the information button unset, since front() needs an
    // entry. With several, the button tells about the first.
    if (!benefit.mergeItems.empty()) {
        infoButton_->setItem(benefit.mergeItems.front().item());
    }
}

void InventorySlotsOfferPopUp::arrangePrizes(const TransactionBenefit&, TransactionItems& items) {
    // This brings the slots to the front only as long as getTransactionItems lists them last.
    std::ranges::reverse(items);
}

void IndependenceDaySalePopUp::onBuyClick() {
    // Unlike the other packs here, this one also passes the event's own info along with the
    // referer.
    buyDirectly({RefererCategory::IndependenceSale}, IndependenceDaySaleInfo::eventInfoOffer);
}

void SpecialMergePackSalePopUp::showPopUp(const Sale& sale, CallbackVoid onClose,
                                          CallbackSuccess onPurchaseEnd) {
    showDirectPurchase<SpecialMergePackSalePopUp>("SpecialMergePackSalePopUp", sale,
                                                  std::move(onClose), std::move(onPurchaseEnd));
}

void InventorySlotsOfferPopUp::showPopUp(const Sale& sale, CallbackVoid onClose,
                                         CallbackSuccess onPurchaseEnd) {
    showDirectPurchase<InventorySlotsOfferPopUp>("InventorySlotsOfferPopUp", sale,
                                                 std::move(onClose), std::move(onPurchaseEnd));
}

void MilestoneSalePopUp::showPopUp(const Sale& sale, CallbackVoid onClose,
                                   CallbackSuccess onPurchaseEnd) {
    showDirectPurchase<MilestoneSalePopUp>(SCENE_NAME, sale, std::move(onClose),
                                           std::move(onPurchaseEnd));
}

void IndependenceDaySalePopUp::showPopUp(const Sale& sale, CallbackVoid onClose,
                                         CallbackSuccess onPurchaseEnd) {
    showDirectPurchase<IndependenceDaySalePopUp>("IndependenceDaySalePopUp", sale,
                                                 std::move(onClose), std::move(onPurchaseEnd));
}

// The generators pack.

std::vector<SpriteWidget*> GeneratorsPackSalePopUp::MultipleObjectsContainer::icons() const {
    std::vector<SpriteWidget*> icons;
    for (SpriteWidget* icon : sceneObject().findAll<SpriteWidget>(true)) {
        // The name decides which sprites are places for a chest, so other pictures in the
        // container are left alone. An icon renamed in the layout would no longer be filled.
        if (icon->name() == "icon") {
            icons.push_back(icon);
        }
    }
    return icons;
}

void GeneratorsPackSalePopUp::showPopUp(const Sale& sale, CallbackVoid onClose,
                                        CallbackSuccess onPurchaseEnd) {
    showDirectPurchase<GeneratorsPackSalePopUp>("GeneratorsPackSalePopUp", sale, std::move(onClose),
                                                std::move(onPurchaseEnd));
}

void GeneratorsPackSalePopUp::init(const Sale& sale) {
    fillSale(sale, *buyButton_, timer_.get());
    const std::optional<TransactionBenefit> benefit = showContents(sale, stickersHolder_.get());
    if (!benefit) {
        return;
    }
    crystalsPrize_->amount->setText(times(benefit->crystals));
    energyPrize_->amount->setText(times(benefit->energy));
    // Counts the entries of the list, not their amounts: three entries show as "x3".
    chestPrizes_->amount->setText(fmt::format("x{}", benefit->mergeItems.size()));
    const std::vector<SpriteWidget*> icons = chestPrizes_->icons();
    // Stops at the shorter list. With three icons and two chests the third icon keeps its picture
    // from the layout; with more chests than icons the rest go without a picture.
    for (size_t i = 0; i < std::min(icons.size(), benefit->mergeItems.size()); ++i) {
        if (const MergeItem* chest = benefit->mergeItems[i].item()) {
            icons[i]->setSprite(AllMergeItemsRendering::getSpriteForItem(*chest));
        }
    }
    const std::string title = sale.info->saleTitle();
    // The listener holds its own copies, because the click comes after init has returned and its
    // local variables are gone.
    infoButton_->signalOnClick().AddListener(this, [benefit = *benefit, title] {
        TransactionBenefitInfoPopUp::createPopUp(benefit, title);
    });
}

// The Christmas goody bag.

void SaleSubOffer::init(const SalePurchaseInfo& salePurchaseInfo) {
    initBuyButton(salePurchaseInfo);
    initDecorInfoButton();
}

// The base part connects the buttons first; the prizes are then added only if the purchase has
// known contents.
void ChristmasEventSubOffer::init(const SalePurchaseInfo& salePurchaseInfo) {
    SaleSubOffer::init(salePurchaseInfo);
    if (salePurchaseInfo.saleBenefit) {
        prizeViewersHolder_->init(*salePurchaseInfo.saleBenefit);
    }
}

void SaleSubOffer::initBuyButton(const SalePurchaseInfo& salePurchaseInfo) {
    // A bought bundle leaves before the click listener is added, so its button is not only
    // disabled but also has nothing to send.
    if (SaleManager::Instance().isOfferBought(salePurchaseInfo)) {
        buyButton_->setButtonText(Translation::_("Sold Out"));
        buyButton_->setEnabled(false);
        // Not every layout has the animation or the information button, so both are checked before
        // use.
        if (buttonAnimation_) {
            buttonAnimation_->stopAnimation();
        }
        return;
    }
    if (const auto price = ProductId::priceById(salePurchaseInfo.paymentProductId)) {
        buyButton_->setButtonText(price->ToString());
    }
    // The purchase is copied into the listener, as the reference passed to init may no longer be
    // valid when the click comes.
    buyButton_->signalOnClick().AddListener(
        this, [this, salePurchaseInfo] { signalOnBuyClick.Invoke(salePurchaseInfo); });
}

void SaleSubOffer::initDecorInfoButton() {
    if (decorInfoButton_) {
        decorInfoButton_->signalOnClick().AddListener(this,
                                                      [this] { signalOnDecorInfoClick.Invoke(); });
    }
}

// The route gets the pop-up through the callback and can listen to signalOnBuyClick there, since
// onBuyClick does nothing in this class.
void ChristmasCurrencyOfferPopUp::showPopUp(const Sale& sale,
                                            Callback<void(ChristmasCurrencyOfferPopUp&)> callback,
                                            CallbackVoid onDropped) {
    showForRoute<ChristmasCurrencyOfferPopUp>("ChristmasCurrencyOfferPopUp", sale,
                                              std::move(callback), std::move(onDropped));
}

void ChristmasCurrencyOfferPopUp::init(const Sale& sale) {
    // A sale without info and one without a purchase both end up empty here. Past the check below,
    // sale.info is therefore known to be set.
    const std::optional<SalePurchaseInfo> purchase =
        sale.info ? SaleInfoExtensions::getPurchaseInfo(*sale.info) : std::nullopt;
    if (!purchase) {
        hide();
        return;
    }
    timer_->startTimer(sale.endTime);
    setTitle(sale.info->saleTitle());
    subOffer_->init(*purchase);
    if (stickersHolder_) {
        stickersHolder_->init(purchase->saleBenefit, purchase->paymentProductId);
    }
    subOffer_->signalOnBuyClick.AddListener(this, [this](const SalePurchaseInfo& chosen) {
        // Hiding takes time, and a second click may arrive meanwhile. The check lets only the
        // first through, so one pop-up asks for one purchase.
        if (!hideStarted()) {
            // The route hears of the choice before the pop-up starts to close.
            signalOnBuyClick.Invoke(chosen);
            hide();
        }
    });
}
