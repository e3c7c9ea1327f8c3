/*
 * Redraws the time left once a second, and also when a timer is started or the component is
 * enabled. Each redraw sets the label, then fires the signals that are due.
 */
#include "app/widgets/backward_timer.h"

#include "core/text/time_format.h"
#include "core/timer/each_second.h"

#include <algorithm>

REGISTER_COMPONENT(BackwardTimer);

void BackwardTimer::configure(const Attributes& attributes) {
    attributes.read("dependsOnObjectActive", dependsOnObjectActive_);
}

void BackwardTimer::onCreated() {
    EachSecond::Instance().signalEachSecond.AddListener(this, [this] {
        if (!dependsOnObjectActive_ || isActiveAndEnabled()) {
            refresh();
        }
    });
}

void BackwardTimer::startTimer(BackendTime endTime) {
    if (endTime == endTime_) {
        return;
    }
    endTime_ = endTime;
    isTimeUpCalled_ = false;
    refresh();
}

void BackwardTimer::stopTimer() {
    // With no end time set, refresh() returns early and the label keeps its last text.
    endTime_ = BackendTime::Unknown;
    isTimeUpCalled_ = true;
}

void BackwardTimer::refresh() {
    if (!isSet() || !BackendTime::isTimeValid()) {
        return;
    }
    const int64_t timeLeft = std::max<int64_t>(endTime_.timeSince(BackendTime::Now()), 0);
    // The label comes first, since a listener may well start the timer anew.
    timerLabel().setText(TimeFormatMS::formatTime(timeLeft));
    // The flag is raised before the listeners run, so a listener that calls startTimer can lower
    // it again for the new countdown.
    if (timeLeft == 0 && !std::exchange(isTimeUpCalled_, true)) {
        signalOnTimeUp.Invoke();
    }
    if (customSignalTime_ && timeLeft <= *customSignalTime_) {
        // Cleared first, so it fires once per setting and a listener may set another.
        customSignalTime_.reset();
        signalAfterCustomTimeTillEnd.Invoke();
    }
    signalOnTimerUpdate.Invoke();
}
