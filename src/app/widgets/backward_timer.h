#pragma once

#include "core/callbacks/signal.h"
#include "framework/time/backend_time.h"
#include "platform/scene/component.h"
#include "platform/ui/label.h"

/// Counts down to a server time, second by second, on the label named "timerLabel" or else the
/// nearest one.
class BackwardTimer : public Component {
public:
    /// The end time that is set already changes nothing.
    void startTimer(BackendTime endTime);
    /// No time-up follows.
    void stopTimer();
    bool isSet() const { return endTime_.isTimeSet(); }
    BackendTime endTime() const { return endTime_; }
    /// The time left, in milliseconds, at which `signalAfterCustomTimeTillEnd` fires.
    void setCustomSignalTime(int64_t timeTillEnd) { customSignalTime_ = timeTillEnd; }
    Label& timerLabel() const { return timerLabel_ ? *timerLabel_ : *nearestLabel_; }

    /// Once for each `startTimer`.
    SignalVoid signalOnTimeUp;
    SignalVoid signalOnTimerUpdate;
    SignalVoid signalAfterCustomTimeTillEnd;

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void onEnabled() override { refresh(); }
    void refresh();

    OptionalChild<Label> timerLabel_{this, "timerLabel"};
    Child<Label> nearestLabel_{this};
    BackendTime endTime_;
    std::optional<int64_t> customSignalTime_;
    /// False keeps it ticking while it is hidden.
    bool dependsOnObjectActive_ = true;
    bool isTimeUpCalled_ = false;
};
