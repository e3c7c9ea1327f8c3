/*
 * Runs the sale of the Gold pass from offer to payment. The route first checks that a season runs
 * and its pass is not yet bought, then opens the offer and attaches its listeners. The first buy
 * press starts a coroutine that awaits the scene's payment route, hides the offer and reports the
 * result. Season and pop-up are held by reference-counted handles along the way, so both outlive
 * the wait.
 */
#include "season/ui/battle_pass_royal_ticket.h"

#include "core/text/translation.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "popups/store/ui/payment_route.h"
#include "season/battle_pass_manager.h"

REGISTER_COMPONENT(BattlePassRoyalTicketPopUp);

void BattlePassRoyalTicketPopUp::createPopUp(GameScene& scene,
                                             const PaymentProductId& paymentProductId,
                                             Callback<void(BattlePassRoyalTicketPopUp&)> callback,
                                             CallbackVoid onDropped) {
    // The product id and the callback are captured by copy, as the caller's references need not
    // last until the pop-up is built. Its content is filled in before the callback sees it.
    openPopUp<BattlePassRoyalTicketPopUp>(
        scene, "BattlePassRoyalTicketPopUp",
        [paymentProductId, callback](BattlePassRoyalTicketPopUp& popUp) {
            popUp.init(paymentProductId);
            callback(popUp);
        },
        std::move(onDropped));
}

void BattlePassRoyalTicketPopUp::init(const PaymentProductId& paymentProductId) {
    setTitle(Translation::_("Gold Pass"));
    if (const auto price = ProductId::priceById(paymentProductId)) {
        buyTicketButton_->setButtonText(price->ToString());
    }
    buyTicketButton_->signalOnClick().AddListener(this, [this] { onBuyClick(); });
    if (const Ref<BattlePassSeason> season =
            BattlePassManager::Instance().getActiveBattlePassEvent()) {
        backgroundLayout_->setState(season->battlePassRoyalTicketType());
    }
    const auto benefit = PricelistManager::Instance().getPurchaseBenefit(paymentProductId);
    // The sticker's init runs only when the product has a benefit. Without one, or when init
    // returns false, the sticker is hidden.
    if (weekendSaleSticker_ && !(benefit && weekendSaleSticker_->init(*benefit))) {
        weekendSaleSticker_->setActive(false);
    }
}

void BattlePassRoyalTicketPopUp::onBuyClick() {
    // The exchange returns the old flag, false on the first press and true on later ones. Nothing
    // resets it, so one pop-up starts at most one purchase.
    if (!std::exchange(isBuyUsed_, true)) {
        signalOnBuy.Invoke();
    }
}

namespace BattlePassRoyalTicketRoute {

void startRoute(GameScene& scene, CallbackSuccess onPurchased, CallbackVoid onClose) {
    BattlePassManager& manager = BattlePassManager::Instance();
    const Ref<BattlePassSeason> season = manager.getActiveBattlePassEvent();
    const BattlePassStatus* status = BattlePassManager::activeStatus();
    // A running season without a status record counts as not bought, so the offer still opens.
    if (!season || (status && status->isRoyalPassBought)) {
        return onClose();
    }
    BattlePassRoyalTicketPopUp::createPopUp(
        scene, season->paymentProduct(),
        [season, onPurchased, onClose](BattlePassRoyalTicketPopUp& popUp) {
            popUp.signalOnBuy.AddListener(
                &popUp, [&popUp, season, onPurchased] { buyTicket(&popUp, season, onPurchased); });
            popUp.signalOnClose.AddListener(&popUp, onClose);
        },
        onClose);
}

// The handles are taken by value because a coroutine keeps its parameters in its frame; references
// could dangle once the first wait hands control back to the caller.
Task<void> buyTicket(Ref<BattlePassRoyalTicketPopUp> popUp, Ref<BattlePassSeason> season,
                     CallbackSuccess onPurchased) {
    GameScene* scene = popUp->parentScene();
    if (!scene) {
        co_return;
    }
    const std::string& id = season->battlePassId();
    const bool bought =
        co_await scene->paymentRoute().buy({season->paymentProduct(),
                                            {.referer = RefererCategory::BattlePass},
                                            InGameEventInfo{.id = id, .name = id}});
    // The offer goes away whether or not the purchase succeeded, and before onPurchased runs, so
    // whatever that opens does not find it still showing.
    popUp->hide();
    onPurchased(bought);
}

void openMainPopUp(CallbackVoid continuation) {
    // The season's route takes over the continuation. With no season it is called here, after a
    // check, since the default argument is empty.
    if (const Ref<BattlePassSeason> season =
            BattlePassManager::Instance().getActiveBattlePassEvent()) {
        season->startBattlePassRoute(MergeBattlePassRoutePlacement::OnStickerClick,
                                     std::move(continuation));
    } else if (continuation) {
        continuation();
    }
}

} // namespace BattlePassRoyalTicketRoute
