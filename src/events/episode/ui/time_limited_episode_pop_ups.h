#pragma once

#include "app/events/merge_game_event.h"
#include "app/icons/global_icon_storage.h"
#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/sprite_widget.h"

/// What the route of a time-limited episode binds on whichever of its pop-ups opens.
class ITimeLimitedEpisodePopUp {
public:
    virtual ~ITimeLimitedEpisodePopUp() = default;

    virtual SignalVoid& signalOnPlay() = 0;
    /// The pop-up's own close signal.
    virtual SignalVoid& signalOnClose() = 0;
    virtual SignalVoid& signalOnExtend() = 0;
    virtual SignalVoid& signalOnFinishEvent() = 0;
    virtual SignalVoid& signalOnInfo() = 0;
    virtual SignalVoid& signalOnBuyStartEvent() = 0;
};

NAMED_ENUM(MergeEventLayout, EventStart, EventFinish, EventBuyOut, EventWaitingMode,
           EventFinishSuccess, EventFinishFail);

/// The signals that both pop-ups carry.
class TimeLimitedEpisodePopUpBase : public PopUp, public ITimeLimitedEpisodePopUp {
public:
    SignalVoid& signalOnPlay() override { return signalOnPlay_; }
    SignalVoid& signalOnClose() override { return PopUp::signalOnClose; }
    SignalVoid& signalOnExtend() override { return signalOnExtend_; }
    SignalVoid& signalOnFinishEvent() override { return signalOnFinishEvent_; }
    SignalVoid& signalOnInfo() override { return signalOnInfo_; }
    SignalVoid& signalOnBuyStartEvent() override { return signalOnBuyStartEvent_; }

protected:
    /// Raises the signal, then hides the pop-up.
    void raiseAndHide(const SignalVoid& signal);
    /// The title and the theme of the event.
    void takeEvent(const Ref<IMergeGameEvent>& event);

    Ref<IMergeGameEvent> currentEvent_;
    const TravelEventWelcomePopUpTheme* theme_ = nullptr;

private:
    SignalVoid signalOnPlay_;
    SignalVoid signalOnExtend_;
    SignalVoid signalOnFinishEvent_;
    SignalVoid signalOnInfo_;
    SignalVoid signalOnBuyStartEvent_;
};

/// The episode's main pop-up: its start, its wait for the next run, its end, or more time.
class TimeLimitedEpisodeEventWelcomePopUp final : public TimeLimitedEpisodePopUpBase {
public:
    static constexpr char SCENE_NAME[] = "TimeLimitedEpisodeEventWelcomePopUp";

    static void createPopUp(Ref<IMergeGameEvent> event,
                            Callback<void(TimeLimitedEpisodeEventWelcomePopUp&)> callback,
                            CallbackVoid onDropped);

    void init(Ref<IMergeGameEvent> event);
    void setLayout(MergeEventLayout layout);
    MergeEventLayout layout() const { return layout_; }

    void onPlayClick() { raiseAndHide(signalOnPlay()); }
    void onFinishClick() { raiseAndHide(signalOnFinishEvent()); }
    void onBuyStartEventClick() { raiseAndHide(signalOnBuyStartEvent()); }
    void onBuyExtendClick() { raiseAndHide(signalOnExtend()); }
    void onInfoClick() { raiseAndHide(signalOnInfo()); }

private:
    bool doNotStartOnInvalidTime() const override { return true; }
    bool tryToClose() override;
    void onButton(CandyButton& button, void (TimeLimitedEpisodeEventWelcomePopUp::*click)());

    Child<BackwardTimer> timer_{this, "timer"};
    Child<SpriteWidget> background_{this, "background"};
    Child<SpriteWidget> infoButtonBackground_{this, "infoButtonBackground"};
    Child<Label> description_{this, "description"};
    Child<CandyButton> startFinishButton_{this, "startFinishButton"};
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<StateLayout> states_{this};
    MergeEventLayout layout_ = MergeEventLayout::EventStart;
};

/// Offers two lengths of extra time for real money, once the episode's own has run out.
class TimeLimitedEpisodeBuyoutPopUp final : public TimeLimitedEpisodePopUpBase {
public:
    static constexpr char SCENE_NAME[] = "TimeLimitedEpisodeBuyoutPopUp";

    static void createPopUp(Ref<IMergeGameEvent> event,
                            Callback<void(TimeLimitedEpisodeBuyoutPopUp&)> callback,
                            CallbackVoid onDropped);

    void init(Ref<IMergeGameEvent> event);
    /// Keeps the product in the event, then asks for the extension.
    void onBuyExtendClick(const PaymentProductId& product);

private:
    void initButton(CandyButton& button, PaymentProductId product);

    Child<SpriteWidget> background_{this, "background"};
    Child<Label> description_{this, "description"};
    Child<CandyButton> buyButtonFirst_{this, "buyButtonFirst"};
    Child<CandyButton> buyButtonSecond_{this, "buyButtonSecond"};
};
