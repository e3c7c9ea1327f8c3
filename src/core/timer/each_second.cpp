/*
 * Drives a beat once a second, a signal in each frame and a queue of one-shot callbacks from the
 * update of one persistent component. In an update the beat goes first, then the callbacks queued
 * in earlier frames, then the frame signal, on which the main thread's queue depends.
 */
#include "core/timer/each_second.h"

#include "core/timer/ui_thread.h"
#include "core/util/persistent_component.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"

namespace {

// The callback is a parameter by value, so the routine itself keeps it alive through the wait.
Routine callAfter(float seconds, CallbackVoid callback) {
    co_yield WaitSeconds{seconds};
    callback();
}

} // namespace

EachSecond& EachSecond::Instance() {
    return persistentComponent<EachSecond>("[EachSecond]");
}

void EachSecond::onNextFrame(CallbackVoid callback) {
    Instance().nextFrameTasks_.push_back({MainLoop::frameCount(), std::move(callback)});
}

void EachSecond::waitSeconds(float seconds, CallbackVoid callback) {
    waitSecondsInObject(Instance(), seconds, std::move(callback));
}

void EachSecond::waitSecondsInObject(Component& component, float seconds, CallbackVoid callback) {
    component.startRoutine(callAfter(seconds, std::move(callback)));
}

Routine EachSecond::startRoutine(Routine routine) {
    return Instance().Component::startRoutine(std::move(routine));
}

void EachSecond::onCreated() {
    nextSecondTime_ = MainLoop::time() + 1;
    UIThread::init(*this);
}

void EachSecond::onUpdate() {
    // With the beat due at 11 and a frame at 13.4, one tick fires and the next is due at 14.
    if (MainLoop::hasReached(nextSecondTime_)) {
        // A long frame gives one tick, not a burst, and the beat stays where it was.
        while (MainLoop::hasReached(nextSecondTime_)) {
            ++nextSecondTime_;
        }
        // The next beat is already set, so a listener that throws cannot make the same second tick
        // again.
        Log::guard([this] { onEachSecond(); });
    }
    runNextFrameTasks();
    signalEachFrame.Invoke();
    MainLoop::wakeBy(nextFrameTasks_.empty() ? nextSecondTime_ : MainLoop::time());
}

void EachSecond::onEachSecond() {
    signalEachSecond.Invoke();
    subjectEachSecond.emit();
}

void EachSecond::runNextFrameTasks() {
    // The second list is empty here, so callbacks that queue more while the loop below runs cannot
    // disturb it.
    std::swap(nextFrameTasks_, thisFrameTasks_);
    // What input or an earlier component has queued in this very frame must wait for the next.
    auto due = thisFrameTasks_.begin();
    // Tasks stand in the order they were queued, so the first one from this frame ends the search.
    // In frame 8, tasks from frames 7, 7 and 8 give two to run and one to put back.
    while (due != thisFrameTasks_.end() && due->queuedFrame < MainLoop::frameCount()) {
        ++due;
    }
    nextFrameTasks_.assign(due, thisFrameTasks_.end());
    thisFrameTasks_.erase(due, thisFrameTasks_.end());

    for (const FrameTask& task : thisFrameTasks_) {
        Log::guard(task.callback);
    }
    thisFrameTasks_.clear();
}

void EachSecond::onPause(bool paused) {
    (paused ? signalOnPause : signalOnResume).Invoke();
}

void EachSecond::onDestroyed() {
    nextFrameTasks_.clear();
    for (SignalVoid* signal :
         {&signalEachSecond, &signalEachFrame, &signalOnPause, &signalOnResume}) {
        signal->RemoveAllListeners();
    }
}
