#pragma once

#include "app/events/merge_game_event.h"
#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"

class ITimeLimitedEpisodePopUp;

/// The pop-ups of one time-limited episode for one reason: nothing, its board, more time once its
/// own has run out, its end with the reward for the tickets left, or an early start for crystals.
/// A new one runs for every call of the event's `startEventRoute`, and calls back at most once.
class TimeLimitedEpisodeEventRouteBase : public Object {
public:
    void start(Ref<IMergeGameEvent> event, MergeRoutePlacement placement, CallbackVoid callback);
    void callCallback();

protected:
    /// What the opened pop-up's signals lead to.
    enum class Bindings { BuyOut, Finish, BuyStart, Play };

    /// Opens the edition's main pop-up with those bindings, or calls back if it is dropped.
    virtual void openMainPopUp(Bindings bindings) = 0;
    void bind(ITimeLimitedEpisodePopUp& popUp, Bindings bindings);

    Ref<IMergeGameEvent> currentEvent_;

private:
    void showIfEventFinished();
    void showEventInfo();
    void afterBuyoutShown();
    void showEventWaitingMode();
    Task<void> finishEvent();
    Task<void> tryToGetAdditionalReward();
    Task<void> purchaseEventExtension();
    Task<void> buyStartEventForCrystals();
    void openEventScene();
    void showEventHowToPlay();

    CallbackVoid lastCallback_;
    bool isEventFinished_ = false;
    bool isPurchaseRunning_ = false;
};

/// The "Zodidavid Iveda" edition, which opens the buy-out pop-up while more time can be bought and
/// the welcome pop-up otherwise.
class ZodidavidIvedaEpisodeEventRoute final : public TimeLimitedEpisodeEventRouteBase {
private:
    void openMainPopUp(Bindings bindings) override;
};

enum class HowToPlayLayout;

/// The how-to-play pop-up of a board of that scene type.
namespace MergeEventsHowToPlay {
/// The premiere's for its boards, else the usual one.
HowToPlayLayout howToPlayBySceneType(MergeSceneType sceneType);
void show(MergeSceneType sceneType, CallbackVoid onClose);
} // namespace MergeEventsHowToPlay
