/*
 * Runs the wheel's pop-up through its phases: choosing a way to pay, spinning, showing the prize,
 * and claimed. Taps are turned into `signalOnSpin` and `signalOnClaimClick`; the price is not
 * taken here, nor the prize granted. The show methods play the flights and present the result.
 * `phase_` decides which taps count, and `mode_`, read anew on each refresh, decides which buttons
 * are lit.
 */
#include "popups/ui/daily_bonus/daily_bonus_pop_up.h"

#include "core/sound/sound_manager.h"
#include "core/text/translation.h"
#include "economy/rewards/transaction_items.h"
#include "economy/wallet/wallet_managers.h"

REGISTER_COMPONENT(DailyBonusPopUp);

namespace {

Task<void> flyPriceTo(const GGButton& button, Ref<ITransactionItem> price) {
    return PrizeDestinations::startReverseAnimation(
        std::move(price), {.originPosition = button.sceneObject().worldPosition()});
}

} // namespace

Task<void> DailyBonusPopUp::showSubtractCrystals(int price) {
    // The button stays enabled until the flight has ended, and only then goes dark.
    co_await flyPriceTo(*crystalsButton_, makeRef<CrystalsTransactionItem>(price));
    crystalsButton_->setEnabled(false);
}

Task<void> DailyBonusPopUp::showSubtractCoins(int price) {
    co_await flyPriceTo(*coinsButton_, makeRef<CoinsTransactionItem>(price));
    coinsButton_->setEnabled(false);
}

void DailyBonusPopUp::showRewards(const TransactionBenefit& gift) {
    // Claiming works only from this phase on.
    phase_ = Phase::Prize;
    wheel_->hideWheel();
    popUpState_->setState("Prize");
    prizeHolder_->init(gift);
    SoundManager::playEffect("wheel_prize");
}

Task<void> DailyBonusPopUp::showRewardAnimation() {
    // Disabled before the flight starts, so the button cannot be pressed while the prizes fly.
    claimButton_->setEnabled(false);
    return prizeHolder_->launchFlyAnimations();
}

void DailyBonusPopUp::onFirstFrame() {
    prizeMultiplierLabel_->setText(Translation::_("x{multiplier} Prizes!", {{"multiplier", 2}}));
    bindButtons();
    refreshButtons();
}

bool DailyBonusPopUp::tryToClose() {
    // Closing depends on the phase. While choosing, this call does nothing and the pop-up may
    // close. While spinning, the close is refused. With the prize on show, the attempt counts as a
    // claim and is still refused, as the phase is then `Claimed`.
    onClaimClick();
    return phase_ == Phase::Choosing;
}

void DailyBonusPopUp::bindButtons() {
    const auto spinOn = [this](SignalVoid& click, PurchaseType purchaseType) {
        click.AddListener(this, [this, purchaseType] { onStartClick(purchaseType); });
    };
    spinOn(freeButton_->signalOnClick(), PurchaseType::Free);
    spinOn(videoButton_->signalOnClick, PurchaseType::RewardedVideo);
    spinOn(crystalsButton_->signalOnClick(), PurchaseType::Crystals);
    spinOn(coinsButton_->signalOnClick(), PurchaseType::Coins);
    wheel_->signalOnWheelClick.AddListener(this, [this] {
        // The mode is checked at the tap, so the wheel itself starts a spin only while that spin
        // is free.
        if (mode_ == DailyBonusMode::Free) {
            onStartClick(PurchaseType::Free);
        }
    });
    claimButton_->signalOnClick().AddListener(this, [this] { onClaimClick(); });
    closeButton_->signalOnClick().AddListener(this, [this] { hideInitiated(); });
    // At midnight the free spin is back.
    videoButtonTimer_->signalOnTimeUp.AddListener(this, [this] { refreshButtons(); });
}

void DailyBonusPopUp::refreshButtons() {
    // The timer can fire during a spin or over the prize, and a refresh then would light buttons
    // that `onStartClick` has turned off.
    if (phase_ != Phase::Choosing) {
        return;
    }
    const DailyBonusManager& manager = DailyBonusManager::Instance();
    mode_ = manager.getDailyBonusMode();
    if (mode_ == DailyBonusMode::NotAvailable) {
        wheelLayout_->setState("NotAvailable");
    } else {
        wheelLayout_->setState(mode_ == DailyBonusMode::Free ? "Simple" : "Premium");
    }

    crystalsButton_->setCoinsQuantity(manager.getSpinPrice());
    crystalsButton_->setEnabled(offers(mode_, DailyBonusMode::Crystals));
    coinsButton_->setCoinsQuantity(manager.spinPriceCoins());
    coinsButton_->setEnabled(offers(mode_, DailyBonusMode::Coins));
    // Too few coins only change the colour: the button stays enabled if the mode offers coins, so
    // it can still be tapped.
    coinsButton_->setBackground(CoinsManager::Instance().isEnoughCoins(manager.spinPriceCoins())
                                    ? CandyButton::Background::PrimaryColor
                                    : CandyButton::Background::DisabledColor);
    refreshVideoButton();
}

// Uses `mode_`, so it has to run after `refreshButtons` has read it.
void DailyBonusPopUp::refreshVideoButton() {
    const DailyBonusManager& manager = DailyBonusManager::Instance();
    videoButton_->isEnabled.setValue(offers(mode_, DailyBonusMode::RewardedVideo));
    if (manager.isBlockRvButton()) {
        videoButtonLayout_->setState("Blocked");
    } else if (manager.hasRewardedVideoSpins()) {
        videoButtonLayout_->setState("Available");
    } else {
        videoButtonLayout_->setState("Watched");
        // Started only in this state; when the time is up, the whole set of buttons is refreshed.
        videoButtonTimer_->startTimer(BackendTime::deviceNextDayTime());
    }
}

void DailyBonusPopUp::onStartClick(PurchaseType purchaseType) {
    // Lets one spin through: a second tap finds the phase changed, and a pop-up that is already
    // hiding starts none.
    if (phase_ != Phase::Choosing || hideStarted()) {
        return;
    }
    phase_ = Phase::Spinning;
    closeButton_->sceneObject().setActive(false);
    freeButton_->setEnabled(false);
    videoButton_->isEnabled.setValue(false);
    // A button that is being paid stays lit until the price has landed on it.
    crystalsButton_->setEnabled(purchaseType == PurchaseType::Crystals);
    coinsButton_->setEnabled(purchaseType == PurchaseType::Coins);
    // Sent last, so that listeners find the phase and the buttons already set.
    signalOnSpin.Invoke(purchaseType);
}

void DailyBonusPopUp::onClaimClick() {
    // Moving on to `Claimed` before the signal makes a repeated click or close attempt do nothing,
    // so the claim is sent once.
    if (phase_ == Phase::Prize) {
        phase_ = Phase::Claimed;
        signalOnClaimClick.Invoke();
    }
}
