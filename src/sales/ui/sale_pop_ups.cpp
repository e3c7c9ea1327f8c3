/*
 * Fills the sale pop-ups and carries a press of the buy button to a payment. An `init` passes its
 * sale to `fillSale`, which stores it and binds the button to the virtual `onBuyClick`. From there
 * `buyDirectly` pays through the payments manager and reports a success flag, while
 * `askRouteToBuy` signals the purchase to the route, which pays. Both end by hiding the pop-up.
 * The contents come from the price list, except in the energy sale, which takes them from the
 * sale's purchase info.
 */
#include "sales/ui/sale_pop_ups.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/game_scene.h"
#include "board/rules/booster_manager.h"
#include "core/text/numbers_format.h"
#include "core/text/time_format.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/price_list.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/rewards/transaction_items.h"
#include "platform/base/log.h"
#include "sales/energy_sales.h"

#include <algorithm>

#include <fmt/core.h>

REGISTER_COMPONENT(StarterPackPopUp);
REGISTER_COMPONENT(EnergySalePopUp);
REGISTER_COMPONENT(RechargeOfferPopup);
// The nested class is registered by hand under its layout name. The call sits in a static
// initializer so that it runs at start-up, and the flag only gives it a place to stand.
[[maybe_unused]] static const bool registeredStarterPackContents =
    Layouts::registerComponent("StarterPackContents", []() -> Ref<Component> {
        return makeRef<StarterPackPopUp::ObjectsContainer>();
    });

// The sale must have its info, which is read without a check. Until this has run, `sale_` is empty
// and the button does not buy.
void SalePopUp::fillSale(const Sale& sale, CandyButton& buyButton, BackwardTimer* timer) {
    sale_ = sale;
    setTitle(sale.info->saleTitle());
    if (timer) {
        timer->startTimer(sale.endTime);
    }
    // Without a price the button keeps the text of its layout.
    if (const std::optional<InAppPrice> price = SaleManager::getPrice(*sale.info)) {
        buyButton.setButtonText(price->ToString());
    }
    buyButton.signalOnClick().AddListener(this, [this] {
        // Both ways of buying end in `hide()`, so a second press while the pop-up is hiding does
        // not start a second payment.
        if (!hideStarted()) {
            onBuyClick();
        }
    });
    SaleManager::Instance().onSalePopUpOpened(sale.info);
}

std::optional<TransactionBenefit> SalePopUp::showContents(const Sale& sale,
                                                          SalePopUpStickersHolder* stickers) {
    const PaymentProductId product = sale.info->paymentProductId().value_or(PaymentProductId{});
    std::optional<TransactionBenefit> benefit =
        PricelistManager::Instance().getPurchaseBenefit(product);
    // Without a benefit the stickers are left untouched, and the caller gets none and can skip its
    // labels.
    if (benefit && stickers) {
        stickers->init(benefit, product);
    }
    return benefit;
}

void SalePopUp::buyDirectly(PurchaseReferer referer, CurrentEvent eventInfo) {
    // The payment is not awaited: the pop-up hides while it is still running, and the result
    // arrives later.
    buy(this, sale_, referer, std::move(eventInfo), onPurchaseEnd_);
    hide();
}

// The parameters are taken by value because the coroutine outlives the call. The reference keeps
// the pop-up object valid after it has hidden, and the sale and the callback are copies of its
// fields.
Task<void> SalePopUp::buy(Ref<SalePopUp> popUp, Sale sale, PurchaseReferer referer,
                          CurrentEvent eventInfo, CallbackSuccess onPurchaseEnd) {
    bool bought = false;
    try {
        bought = co_await PaymentsManager::Instance().buySalePurchase(
            sale.info->paymentProductId().value_or(PaymentProductId{}), sale.info->saleId(),
            referer, std::move(eventInfo));
    } catch (...) {
        // A purchase that broke counts as failed, so that the route still ends once.
        Log::currentException("[SalePopUp] ");
    }
    // The signal is skipped once the pop-up is gone, but the callback below is called either way.
    // That is why a route has to listen through the callback to be sure of a result.
    if (!popUp->isGone()) {
        popUp->signalOnPurchaseEnd.Invoke(bought);
    }
    // Empty unless `setOnPurchaseEnd` was called.
    if (onPurchaseEnd) {
        onPurchaseEnd(bought);
    }
}

void SalePopUp::askRouteToBuy() {
    // A sale without purchase info sends no signal, and the pop-up just hides. Otherwise the
    // listener hears of the purchase before the hiding begins.
    if (const std::optional<SalePurchaseInfo> purchase =
            SaleInfoExtensions::getPurchaseInfo(*sale_.info)) {
        signalOnBuyClick.Invoke(*purchase);
    }
    hide();
}

void StarterPackPopUp::ObjectsContainer::configure(const Attributes& attributes) {
    attributes.read("packType", packType);
}

void StarterPackPopUp::onCreated() {
    SalePopUp::onCreated();
    // `init` searches this list for its layout, so it has to be filled first.
    packObjects_ = sceneObject().findAll<ObjectsContainer>(true);
}

void StarterPackPopUp::init(const Sale& sale) {
    const std::string id = sale.info->saleId();
    // Any id other than these two falls to `Super`, so a new starter sale with a layout of its own
    // needs a branch here.
    const StarterPackType type = id == "NewStarterPack"      ? StarterPackType::Simple
                                 : id == "UltimateValueDeal" ? StarterPackType::UltimateValueDeal
                                                             : StarterPackType::Super;
    typeLayout_->setState(type);
    typeLayout_->flush();
    for (ObjectsContainer* pack : packObjects_) {
        // Only the pack of the chosen type is filled. The others keep unbound buttons, and their
        // timers are not started.
        if (pack->packType == type) {
            fillSale(sale, *pack->buyButton, pack->timer.get());
            fillRewards(*pack, sale.info->paymentProductId().value_or(PaymentProductId{}));
            return;
        }
    }
    // Reached with `fillSale` never called, so the pop-up has no title, price or working button.
    Log::error("StarterPackPopUp has no layout for {}", id);
}

void StarterPackPopUp::fillRewards(const ObjectsContainer& pack,
                                   const PaymentProductId& productId) {
    const std::optional<TransactionBenefit> gift =
        PricelistManager::Instance().getPurchaseBenefit(productId);
    // A product without a child id leaves the labels and the stickers as they were laid out, even
    // when the price list has a gift for it.
    if (!gift || !productId.childProductId) {
        return;
    }
    if (stickersHolder_) {
        stickersHolder_->init(gift, productId);
    }
    const auto show = [](const OptionalChild<CandyLabel>& label, const std::string& text) {
        if (label) {
            label->setText(text);
        }
    };
    const auto times = [](int64_t count) { return "x" + NumbersFormat::formatLongNumber(count); };
    show(pack.crystalsLabel, NumbersFormat::formatLongNumber(gift->crystals));
    // One label serves both kinds of energy. With `unlimitedEnergy` at 0 and `energy` at 100 it
    // shows the amount 100; with `unlimitedEnergy` at 1 or more it shows a time, and the plain
    // amount is not shown.
    const bool unlimited = gift->unlimitedEnergy >= 1;
    show(pack.energyLabel, unlimited
                               ? TimeFormatMS::formatTimeSingleComponent(gift->unlimitedEnergy)
                               : NumbersFormat::formatLongNumber(gift->energy));
    if (pack.energyIcon) {
        const Ref<Sprite> icon = GlobalIconStorage::Instance().energyIcons.getIcon(
            unlimited ? "unlimited-energy" : "small-energy");
        if (icon) {
            pack.energyIcon->setSprite(icon);
        }
    }
    show(pack.chestsLabel, times(BonusGiftExtensions::getChestItemsCount(*gift)));
    show(pack.creatorsLabel, times(BonusGiftExtensions::getCreatorItemsCount(*gift)));
    const auto boosters = [&](Booster booster) {
        return fmt::format("x{}",
                           BoostersItemQuantityReader::getBoosterItemQuantity(*gift, booster));
    };
    show(pack.boosterSuperchargerLabel, boosters(Booster::Supercharger));
    // The label named after a split shows the count of `Booster::Breakdown`.
    show(pack.boosterSplitLabel, boosters(Booster::Breakdown));
}

void StarterPackPopUp::onBuyClick() {
    buyDirectly({RefererCategory::StarterPack});
}

void StarterPackPopUp::showPopUp(const Sale& sale, CallbackVoid onClose,
                                 CallbackSuccess onPurchaseEnd) {
    SalePopUp::showDirectPurchase<StarterPackPopUp>("StarterPackPopUp", sale, std::move(onClose),
                                                    std::move(onPurchaseEnd));
}

void EnergySalePopUp::showPopUp(const Sale& sale, Callback<void(EnergySalePopUp&)> callback,
                                CallbackVoid onDropped) {
    showForRoute<EnergySalePopUp>("EnergySalePopUp", sale, std::move(callback),
                                  std::move(onDropped));
}

void EnergySalePopUp::init(const Sale& sale) {
    fillSale(sale, *buyButton_, timer_.get());
    // The same call supplies the purchase in `askRouteToBuy`, so the prizes shown come from the
    // same source as what the route is asked to buy.
    const std::optional<SalePurchaseInfo> purchase =
        SaleInfoExtensions::getPurchaseInfo(*sale.info);
    if (!purchase || !purchase->saleBenefit) {
        return;
    }
    if (stickersHolder_) {
        stickersHolder_->init(purchase->saleBenefit, purchase->paymentProductId);
    }
    TransactionItems items =
        TransactionBenefitProcessor::Instance().getTransactionItems(*purchase->saleBenefit);
    // Moves energy to the front and keeps the order within both groups: crystals, energy, chest
    // becomes energy, crystals, chest.
    std::ranges::stable_partition(items, [](const Ref<ITransactionItem>& item) {
        return dynamic_cast<const EnergyTransactionItem*>(item.get()) != nullptr;
    });
    prizeViewersHolder_->init(items);
    // Fits the frame once the holder has its items, so it must follow `init`.
    prizeViewersHolder_->fitFrame(*this);
}

void RechargeOfferPopup::showPopUp(const Sale& sale, CallbackVoid onClose,
                                   CallbackSuccess onPurchaseEnd) {
    SalePopUp::showDirectPurchase<RechargeOfferPopup>("RechargeOfferPopup", sale,
                                                      std::move(onClose), std::move(onPurchaseEnd));
}

void RechargeOfferPopup::init(const Sale& sale) {
    // This pop-up has no countdown, so no timer is passed.
    fillSale(sale, *buyButton_, nullptr);
    const std::optional<TransactionBenefit> benefit = showContents(sale, stickersHolder_.get());
    if (!benefit) {
        return;
    }
    if (rechargeLabel_) {
        // The number of recharges is stored in the benefit as a balance under this key, not as a
        // field of its own.
        const int recharges =
            benefit->balances.getBalance(RechargeOfferInfo::RECHARGE_OFFER_BALANCE_PASS);
        rechargeLabel_->setText("x" + NumbersFormat::formatLongNumber(recharges));
    }
    if (energyLabel_) {
        energyLabel_->setText("x" + NumbersFormat::formatLongNumber(benefit->energy));
    }
    if (crystalsLabel_) {
        crystalsLabel_->setText("x" + NumbersFormat::formatLongNumber(benefit->crystals));
    }
}

void ContextualSalePopUpBase::init(const std::optional<Sale>& offer) {
    const std::optional<PaymentProductId> product =
        offer && offer->info ? offer->info->paymentProductId() : std::nullopt;
    // Covers a missing offer, an offer without info, a sale without a product and an empty product
    // id. Leaving before `fillSale` means that such an offer is not reported as opened either.
    if (!product || product->productId.empty()) {
        hide();
        return;
    }
    fillSale(*offer, *buyButton_, timer_.get());
    const std::optional<TransactionBenefit> benefit =
        PricelistManager::Instance().getPurchaseBenefit(*product);
    if (stickersHolder_) {
        // Called even without a benefit, since the holder can still show a default value.
        stickersHolder_->init(benefit, *product);
    }
    if (benefit) {
        prizeHolder_->init(*benefit);
        prizeHolder_->fitFrame(*this);
    }
}
