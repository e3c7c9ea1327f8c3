/*
 * Turns the state of a time-limited episode into a pop-up, and clicks on its buttons into signals
 * for the route that opened it. Both pop-ups open the same way: `init` stores the event with its
 * theme and fills the widgets, and then the caller's callback gets the pop-up to bind its
 * listeners. A click raises a signal and hides the pop-up; payment, finish and the start of a new
 * run are left to whoever listens.
 */
#include "events/episode/ui/time_limited_episode_pop_ups.h"

#include "core/text/translation.h"
#include "economy/payments/product_id.h"
#include "events/framework/merge_events_manager.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"

REGISTER_COMPONENT(TimeLimitedEpisodeEventWelcomePopUp);
REGISTER_COMPONENT(TimeLimitedEpisodeBuyoutPopUp);

void TimeLimitedEpisodePopUpBase::raiseAndHide(const SignalVoid& signal) {
    signal.Invoke();
    hide();
}

void TimeLimitedEpisodePopUpBase::takeEvent(const Ref<IMergeGameEvent>& event) {
    currentEvent_ = event;
    setTitle(event->eventDisplayName());
    // A borrowed pointer into the icon storage. It is null until this line, and the code that
    // fills the widgets dereferences it, so both `init` methods call `takeEvent` first.
    theme_ = &GlobalIconStorage::Instance().travelEventTheme(event->eventId());
}

void TimeLimitedEpisodeEventWelcomePopUp::createPopUp(
    Ref<IMergeGameEvent> event, Callback<void(TimeLimitedEpisodeEventWelcomePopUp&)> callback,
    CallbackVoid onDropped) {
    const auto onOpened = [event, callback](TimeLimitedEpisodeEventWelcomePopUp& popUp) {
        popUp.init(event);
        callback(popUp);
    };
    openPopUp<TimeLimitedEpisodeEventWelcomePopUp>(*GameScene::activeScene(), SCENE_NAME, onOpened,
                                                   std::move(onDropped));
}

void TimeLimitedEpisodeEventWelcomePopUp::init(Ref<IMergeGameEvent> event) {
    takeEvent(event);
    infoButton_->signalOnClick().AddListener(this, [this] { onInfoClick(); });
    const bool isActive = MergeEventsExtensions::isEventActive(*event);
    // The finish layouts are for an event that is still active but can no longer be played. An
    // active event with play left gets `EventStart`, an inactive one gets `EventWaitingMode`, and
    // an active one that cannot continue gets `EventFinishSuccess` if its episode is done and
    // `EventFinishFail` if not.
    if (event->canContinuePlaying() || !isActive) {
        setLayout(isActive ? MergeEventLayout::EventStart : MergeEventLayout::EventWaitingMode);
    } else {
        const bool isDone =
            TaskManager::Instance().zodidavidIvedaTasks()->isEpisodeDone(event->eventId());
        setLayout(isDone ? MergeEventLayout::EventFinishSuccess
                         : MergeEventLayout::EventFinishFail);
    }
    timer_->signalOnTimeUp.AddListener(this, [this] { hide(); });
}

void TimeLimitedEpisodeEventWelcomePopUp::onButton(
    CandyButton& button, void (TimeLimitedEpisodeEventWelcomePopUp::*click)()) {
    // The same button serves several layouts, so the listeners of the last one go first;
    // otherwise, after a change from start to finish, one click would raise both the play and the
    // finish signal.
    button.signalOnClick().RemoveAllListeners();
    button.signalOnClick().AddListener(this, [this, click] { (this->*click)(); });
}

void TimeLimitedEpisodeEventWelcomePopUp::setLayout(MergeEventLayout layout) {
    // `EventFinish` does not say how the episode ended, so it is ignored and the current layout
    // stays as it is.
    if (layout == MergeEventLayout::EventFinish) {
        return;
    }
    layout_ = layout;
    infoButtonBackground_->setImage(theme_->infoButtonIcon);
    const bool withBuyButton =
        layout == MergeEventLayout::EventBuyOut || layout == MergeEventLayout::EventWaitingMode;
    buyButton_->sceneObject().setActive(withBuyButton);
    startFinishButton_->sceneObject().setActive(!withBuyButton);
    timer_->sceneObject().setActive(layout != MergeEventLayout::EventBuyOut);
    switch (layout) {
    case MergeEventLayout::EventStart:
        timer_->startTimer(currentEvent_->getEventEndTime());
        background_->setImage(theme_->startBackground);
        description_->setTextKey(theme_->startEventDescription);
        startFinishButton_->setButtonText(Translation::_("Play"));
        onButton(*startFinishButton_, &TimeLimitedEpisodeEventWelcomePopUp::onPlayClick);
        break;
    case MergeEventLayout::EventBuyOut:
        background_->setImage(theme_->buyMoreTimeBackground);
        description_->setTextKey(theme_->buyMoreTimeDescription);
        buyButton_->setCoinsQuantity(currentEvent_->extendableExtension()
                                         ? currentEvent_->extendableExtension()->price()
                                         : 0);
        onButton(*buyButton_, &TimeLimitedEpisodeEventWelcomePopUp::onBuyExtendClick);
        break;
    case MergeEventLayout::EventWaitingMode:
        timer_->startTimer(
            MergeEventsManager::Instance().getTimeToNextEvent(currentEvent_->eventId()));
        background_->setImage(theme_->waitingModeBackground);
        description_->setTextKey(theme_->waitingModeDescription);
        buyButton_->setCoinsQuantity(currentEvent_->startEventCrystalsPrice());
        onButton(*buyButton_, &TimeLimitedEpisodeEventWelcomePopUp::onBuyStartEventClick);
        break;
    // Both finish layouts end up here, as `EventFinish` has already returned; they differ in the
    // description and in the state set below.
    default:
        timer_->stopTimer();
        timer_->timerLabel().setText(Translation::_("Finished"));
        background_->setImage(theme_->finishBackground);
        description_->setTextKey(layout == MergeEventLayout::EventFinishSuccess
                                     ? theme_->finishEventDescription
                                     : theme_->alternativeFinishEventDescription);
        startFinishButton_->setButtonText(Translation::_("Okay"));
        onButton(*startFinishButton_, &TimeLimitedEpisodeEventWelcomePopUp::onFinishClick);
        break;
    }
    states_->setState(layout);
}

bool TimeLimitedEpisodeEventWelcomePopUp::tryToClose() {
    // At its end the pop-up's close, like its button, finishes the episode.
    if (layout_ == MergeEventLayout::EventFinishSuccess ||
        layout_ == MergeEventLayout::EventFinishFail) {
        onFinishClick();
        // `onFinishClick` has already called `hide`, so the caller is told not to close the pop-up
        // itself.
        return false;
    }
    return true;
}

void TimeLimitedEpisodeBuyoutPopUp::createPopUp(
    Ref<IMergeGameEvent> event, Callback<void(TimeLimitedEpisodeBuyoutPopUp&)> callback,
    CallbackVoid onDropped) {
    const auto onOpened = [event, callback](TimeLimitedEpisodeBuyoutPopUp& popUp) {
        popUp.init(event);
        callback(popUp);
    };
    openPopUp<TimeLimitedEpisodeBuyoutPopUp>(*GameScene::activeScene(), SCENE_NAME, onOpened,
                                             std::move(onDropped));
}

void TimeLimitedEpisodeBuyoutPopUp::init(Ref<IMergeGameEvent> event) {
    takeEvent(event);
    background_->setImage(theme_->buyMoreTimeBackground);
    description_->setTextKey(theme_->buyMoreTimeDescription);
    initButton(*buyButtonFirst_, ProductId::ZovorozevExtension1);
    initButton(*buyButtonSecond_, ProductId::ZovorozevExtension2);
}

void TimeLimitedEpisodeBuyoutPopUp::initButton(CandyButton& button, PaymentProductId product) {
    // With no known price the button keeps the text it had, and a click on it still asks for the
    // purchase.
    if (const auto price = ProductId::priceById(product)) {
        button.setButtonText(price->ToString());
    }
    button.signalOnClick().AddListener(this, [this, product] { onBuyExtendClick(product); });
}

void TimeLimitedEpisodeBuyoutPopUp::onBuyExtendClick(const PaymentProductId& product) {
    // The product has to be stored before the signal is raised, because the route reads it back
    // from the event to know what to buy. Without an extension nothing is stored, and the route
    // stops at its own check.
    if (IExtendableEvent* extension = currentEvent_->extendableExtension()) {
        extension->setProductId(product);
    }
    raiseAndHide(signalOnExtend());
}
