/*
 * Opens the VIP pop-ups on a scene and fills them in as they are created. The sale pop-up doesn't
 * buy anything itself: it sends the chosen product out through its signal and hides, and a
 * listener attached by the opener carries on from there.
 */
#include "sales/ui/vip/vip_pop_ups.h"

#include "app/scenes/game_scene.h"
#include "core/text/translation.h"
#include "sales/ui/vip/vip_widgets.h"

REGISTER_COMPONENT(VipSalePopUp);
REGISTER_COMPONENT(VipSubscriptionInfoPopUp);

void VipSalePopUp::showPopUp(const Sale& sale, VipPopUpLayout layout, CallbackVoid onClose,
                             Callback<void(VipSalePopUp&)> callback) {
    GameScene* scene = GameScene::activeScene();
    // No scene means no pop-up that could close, so onClose runs here and a waiting route can go
    // on.
    if (!scene) {
        if (onClose) {
            onClose();
        }
        return;
    }
    openPopUp<VipSalePopUp>(
        *scene, "VipSalePopUp",
        [sale, layout, onClose, callback](VipSalePopUp& popUp) {
            // A sale without info is passed as nullopt, which makes init() hide the pop-up before
            // it reads the info.
            popUp.init(sale.info ? std::optional(sale) : std::nullopt, layout);
            if (onClose) {
                popUp.signalOnClose.AddListener(&popUp, onClose);
            }
            if (callback) {
                callback(popUp);
            }
        },
        onClose);
}

void VipSalePopUp::init(const std::optional<Sale>& sale, VipPopUpLayout layout) {
    if (!sale) {
        hide();
        return;
    }
    sale_ = sale;
    setTitle(sale->info->saleTitle());
    fillVipBuyButtons(*this, *buttonsTable_, sale->info->getPurchaseInfos(),
                      {this, [this](const SalePurchaseInfo& purchase) { onBuyClick(purchase); }});
    infoLabel_->setText(Translation::_("With VIP you get all of this:"));
    rewards_->init();
    vipPopUpLayout_->setState(layout);
    // The info route passes BackendTime::Unknown, so there is no end to count down to.
    if (sale->endTime.isTimeSet()) {
        timer_->startTimer(sale->endTime);
    }
    subscriptionInfoButton_->signalOnClick().AddListener(
        this, [] { VipSaleRoute::startSubscriptionsInfoRoute(); });
}

void VipSalePopUp::onBuyClick(const SalePurchaseInfo& purchaseInfo) {
    // Drops further taps while the pop-up hides, so that a second product isn't ordered. The
    // signal goes out before hide(), which lets the route learn of the choice before the close.
    if (hideStarted()) {
        return;
    }
    signalOnBuyClick.Invoke(purchaseInfo);
    hide();
}

void VipSubscriptionInfoPopUp::createPopUp(GameScene& parent) {
    openPopUp<VipSubscriptionInfoPopUp>(parent, "VipSubscriptionInfoPopUp",
                                        [](VipSubscriptionInfoPopUp& popUp) {
                                            popUp.setTitle(Translation::_("VIP subscriptions"));
                                        });
}
