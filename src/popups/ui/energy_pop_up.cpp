/*
 * Wires the pop-up's controls on its first frame, then lets refreshMode choose the layout whenever
 * the energy, the price step or a timer changes. A tap only raises a signal for the listeners that
 * do the actual work; after it the pop-up either flies the energy to its counter and hides, or
 * hides at once. animationStarted_ links the two halves: once a flight is due, it stops both
 * refreshes and further taps.
 */
#include "popups/ui/energy_pop_up.h"

#include "app/prizes/prize_flights.h"
#include "app/scenes/pop_up_frame.h"
#include "economy/energy/energy_manager.h"
#include "economy/rewards/transaction_items.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/patterns/provided.h"
#include "popups/ui/energy_lottery_panel.h"
#include "popups/ui/pop_up_lessons.h"

REGISTER_COMPONENT(EnergyPopUp);

void EnergyPopUp::createPopUp(GameScene& parent, bool isTutorial,
                              Callback<void(EnergyPopUp&)> callback, CallbackVoid onDropped) {
    const auto onOpened = [=](EnergyPopUp& popUp) {
        // Stored before the caller's callback runs, so that callback already finds the right mode.
        popUp.isTutorial_ = isTutorial;
        callback(popUp);
    };
    openPopUp<EnergyPopUp>(parent, "EnergyPopUp", onOpened, std::move(onDropped));
}

void EnergyPopUp::launchFlyAnimationVideo(int energyAmount, CallbackVoid callback) {
    // Raised at once and not when the flight starts, so that no refresh overwrites the amount set
    // below while the pop-up is still appearing. The call must come before the pop-up is fully
    // visible, as the flight waits for that signal.
    animationStarted_ = true;
    energyForVideo_->setText(std::to_string(energyAmount));
    signalOnFullyVisible.AddListener(this, [=, this] {
        flyAndHide(watchVideoButton_->sceneObject().worldPosition(), energyAmount, callback);
    });
}

bool EnergyPopUp::canAcceptClicks() const {
    return PopUp::canAcceptClicks() && !animationStarted_ && !hideStarted();
}

void EnergyPopUp::onFirstFrame() {
    refillButton_->signalOnClick().AddListener(this, [this] { onRefillClick(); });
    watchVideoButton_->signalOnClick.AddListener(this, [this] { onVideoClick(); });
    energyForVideoTimer_->signalOnTimeUp.AddListener(this, [this] { refreshMode(); });
    Provided<IEnergyLotteryPanel>::get().initLotteryPanel(*lotteryMiniPopUp_, *this,
                                                          signalOnLotteryClick);
    // Must follow initLotteryPanel, which decides whether the row is active.
    closeUpWithoutLottery();
    unlimitedEnergyTimer_->signalOnTimeUp.AddListener(this, [this] { refreshMode(); });

    EnergyManager& energy = EnergyManager::Instance();
    energy.calculateEnergyMetrics();
    arrow_->setActive(isTutorial_);
    energyForCrystals_->setText(std::to_string(EnergyManager::DEFAULT_MAX_ENERGY));
    refillButton_->setCoinsQuantity(isTutorial_ ? 0 : energy.getCorrectRefillPrice());
    // This subscription also reports the current value, which draws the first layout; the next one
    // skips it to avoid drawing twice.
    energy.isEnergyFull().subscribe(this, [this] { refreshMode(); });
    energy.currentRefillPriceStep().subscribe(this, [this] { refreshMode(); }, SKIP_INITIAL);
}

void EnergyPopUp::closeUpWithoutLottery() {
    // The lottery's row stands between the words and the offers, with a gap as high as the one
    // above it; without the lottery the card closes up over both.
    constexpr float ROW_GAP = 20;
    const Widget* row = lotteryMiniPopUp_->asWidget();
    PopUpHolder* holder = popUpHolder();
    if (lotteryMiniPopUp_->isActive() || !row || !holder) {
        return;
    }
    Widget& frame = holder->widget();
    // A frame of 900 with a row of 150 becomes 900 - 150 - 20 = 730.
    frame.setHeight(frame.height() - row->height() - ROW_GAP);
}

void EnergyPopUp::onPopUpFullyVisible() {
    if (isTutorial_) {
        Provided<IPopUpLessons>::get().startFreeEnergyLesson(*this);
    }
    signalOnFullyVisible.Invoke();
}

void EnergyPopUp::refreshMode() {
    if (animationStarted_ || !BackendTime::isTimeValid()) {
        return;
    }
    const EnergyManager& energy = EnergyManager::Instance();
    refillButton_->setCoinsQuantity(isTutorial_ ? 0 : energy.getCorrectRefillPrice());
    // Unlimited energy is tested first and so wins over a full counter; when its timer runs out,
    // refreshMode runs again and picks Full or NotFull.
    if (energy.isUnlimitedEnergy()) {
        stateLayout_->setState("Unlimited");
        unlimitedEnergyTimer_->startTimer(energy.getUnlimitedEnergyEndTime());
    } else {
        stateLayout_->setState(energy.isEnergyFull().value() ? "Full" : "NotFull");
    }
    refreshVideoMode();
}

void EnergyPopUp::refreshVideoMode() {
    const EnergyManager& energy = EnergyManager::Instance();
    energyForVideo_->setText(std::to_string(energy.getEnergyForVideo()));
    if (energy.isUnlimitedEnergy() || energy.isEnergyFull().value()) {
        videoLayout_->setState("NotNeeded");
    } else if (energy.canWatchVideoForEnergy()) {
        videoLayout_->setState("Button");
    } else {
        videoLayout_->setState("Timer");
        energyForVideoTimer_->startTimer(energy.getTimeToNextEnergyForVideo());
    }
}

void EnergyPopUp::onRefillClick() {
    if (!canAcceptClicks()) {
        return;
    }
    const int price = EnergyManager::Instance().getCorrectRefillPrice();
    const bool canPay = isTutorial_ || CrystalsManager::Instance().isEnoughCrystals(price);
    // Set before the signal goes out, since a listener that refills the energy triggers
    // refreshMode, which would switch the layout under the flight. With a price of 50 and 30
    // crystals it stays false: the signal still goes out, and the pop-up hides without a flight.
    animationStarted_ = canPay;
    if (isTutorial_) {
        Provided<IPopUpLessons>::get().finishFreeEnergyLesson();
    }
    (isTutorial_ ? signalRefillForFreeEnergyClick : signalRefillEnergyClick).Invoke();
    if (canPay) {
        flyAndHide(refillButton_->sceneObject().worldPosition(), EnergyManager::DEFAULT_MAX_ENERGY);
    } else {
        hide();
    }
}

void EnergyPopUp::onVideoClick() {
    if (canAcceptClicks()) {
        signalRefillRewardedVideo.Invoke();
        hide();
    }
}

Task<void> EnergyPopUp::flyAndHide(Vec2 origin, int amount, CallbackVoid callback) {
    co_await PrizeDestinations::startAnimation(makeRef<EnergyTransactionItem>(amount),
                                               {.originPosition = origin});
    hide();
    callback();
}
