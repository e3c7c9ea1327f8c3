/*
 * Shows a reward and, on the continue button or an attempt to close, flies the prizes, hides and
 * then signals. Both entrances share one flag, so the flight starts once.
 */
#include "popups/ui/reward_pop_up.h"

REGISTER_COMPONENT(RewardPopUp);

void RewardPopUp::createPopUp(GameScene& parent, Params args, Callback<void(RewardPopUp&)> callback,
                              CallbackVoid onDropped) {
    const auto onOpened = [args, callback](RewardPopUp& popUp) {
        popUp.init(args);
        callback(popUp);
    };
    openPopUp<RewardPopUp>(parent, "RewardPopUp", onOpened, std::move(onDropped));
}

Task<void> RewardPopUp::show(Ref<GameScene> parent, Params args) {
    if (const auto popUp = co_await open<RewardPopUp>(*parent, "RewardPopUp")) {
        popUp->init(args);
        co_await popUp->whenHidden();
    }
}

void RewardPopUp::init(const Params& args) {
    rewardLayout_->setState(args.rewardLayout);
    if (args.message) {
        // The state is flushed before the text is set, so that the message goes onto the layout
        // chosen above.
        rewardLayout_->flush();
        messageLabel_->setText(*args.message);
    }
    prizeHolder_->init(args.benefit);
    continueButton_->signalOnClick().AddListener(this, [this] { flyPrizesAndHide(); });
}

bool RewardPopUp::tryToClose() {
    flyPrizesAndHide();
    // The close is refused for now: flyPrizesAndHide() hides the pop-up itself after the flight.
    return false;
}

Task<void> RewardPopUp::flyPrizesAndHide() {
    if (std::exchange(animationStarted_, true)) {
        co_return;
    }
    co_await prizeHolder_->launchFlyAnimations();
    // If the pop-up went during the flight, signalContinueClick is not sent.
    if (!isGone()) {
        hide();
        signalContinueClick.Invoke();
    }
}
