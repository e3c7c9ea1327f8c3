#pragma once

#include "framework/subjects/subject.h"
#include "framework/ui/tessel_button.h"

/// Makes the button on its object an offer to watch a video: dimmed while there is none, when a
/// tap only says so.
class RewardedVideoButton : public Component {
public:
    /// A tap while a video is ready and the button is enabled.
    SignalVoid signalOnClick;
    /// The owner's own switch.
    BehaviorSubject<bool> isEnabled{true};

    TesselButton& button() const { return *button_; }

    void makeAvailableLayout() { setAvailability(true); }
    void makeDisabledLayout() { setAvailability(false); }

protected:
    /// Changes the look only: the button always takes taps.
    virtual void setAvailability(bool isAvailable);
    void setButtonAlpha(float alpha);

    void onFirstFrame() override;
    void onDestroyed() override { signalOnClick.RemoveAllListeners(); }

private:
    void onClick();

    Child<TesselButton> button_{this};
};
