/*
 * Shows how a purchase ended in one of three layout states. The continue button and an attempt to
 * close lead to the same sequence: the prizes fly, the listeners are told, and the pop-up hides. A
 * flag lets that sequence start only once.
 */
#include "popups/store/ui/purchase_pop_up.h"

#include "core/text/translation.h"

REGISTER_COMPONENT(PurchasePopUp);

void PurchasePopUp::createPopUp(GameScene& parent, Params params, CallbackVoid onContinue) {
    const auto onOpened = [=](PurchasePopUp& popUp) {
        popUp.init(params);
        popUp.signalContinueClick.AddListener(&popUp, onContinue);
    };
    openPopUp<PurchasePopUp>(parent, "PurchasePopUp", onOpened, onContinue);
}

void PurchasePopUp::init(const Params& params) {
    continueButton_->signalOnClick().AddListener(this, [this] { flyPrizesAndHide(); });
    if (params.status == Status::Fail) {
        setTitle(Translation::_("Purchase failed"));
        statusLayout_->setState("Fail");
        return;
    }
    // A success without a benefit, or one for which the holder's `init` returns false, takes the
    // state without prizes.
    const std::optional<TransactionBenefit>& bought = params.info.transactionBenefit;
    statusLayout_->setState(bought && prizeHolder_->init(*bought) ? "Success"
                                                                  : "SuccessWithoutPrizes");
}

bool PurchasePopUp::tryToClose() {
    flyPrizesAndHide();
    // Refuses the immediate close, because `hide` at the end of the flight does it.
    return false;
}

Task<void> PurchasePopUp::flyPrizesAndHide() {
    // A second tap during the flight sees true here and returns, so `onContinue` does not run
    // twice.
    if (std::exchange(animationStarted_, true)) {
        co_return;
    }
    co_await prizeHolder_->launchFlyAnimations();
    signalContinueClick.Invoke();
    hide();
}
