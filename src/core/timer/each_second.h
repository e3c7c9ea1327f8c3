#pragma once

#include "core/callbacks/signal.h"
#include "framework/subjects/subject.h"
#include "platform/base/callback.h"
#include "platform/base/weak.h"
#include "platform/scene/component.h"

/// The persistent timer object: the game's ticks, pauses and deferred calls outside any scene.
/// A callback that uses `this` names its owner: `{this, [this] {...}}` or `weakly(this, ...)`.
class EachSecond : public Component {
public:
    static EachSecond& Instance();

    static void onNextFrame(CallbackVoid callback);
    /// Calls back once after that much game time.
    static void waitSeconds(float seconds, CallbackVoid callback);
    /// The same, unless the component is destroyed first; the callback may capture it freely.
    static void waitSecondsInObject(Component& component, float seconds, CallbackVoid callback);
    static Routine startRoutine(Routine routine);
    /// No splash screen comes before the game, so this calls at once.
    static void onSplashScreenGone(const CallbackVoid& callback) { callback(); }

    SignalVoid signalEachSecond;
    /// Emits right after `signalEachSecond`.
    Subject<> subjectEachSecond;
    /// Fires after the frame's `onNextFrame` callbacks.
    SignalVoid signalEachFrame;
    SignalVoid signalOnPause;
    SignalVoid signalOnResume;

private:
    void onCreated() override;
    void onUpdate() override;
    void onPause(bool paused) override;
    void onDestroyed() override;

    void onEachSecond();
    void runNextFrameTasks();

    struct FrameTask {
        int64_t queuedFrame;
        CallbackVoid callback;
    };

    std::vector<FrameTask> nextFrameTasks_;
    std::vector<FrameTask> thisFrameTasks_;
    double nextSecondTime_ = 0;
};
