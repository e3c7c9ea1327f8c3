/*
 * Runs chains of actions on nodes and calls delayed callbacks, both driven by one update a frame.
 * A new run starts at once and hands itself to the manager through adopt each time a step that
 * takes time begins. The update advances the runs, takes out those whose step is over and lets
 * them finish it, and they come back through adopt if another such step follows. A stopped run
 * stays in running_ until the next update drops it.
 */
#include "core/tween/tween_manager.h"

#include "core/tween/tween_run.h"
#include "platform/base/arithmetic.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"

#include <cmath>

REGISTER_COMPONENT(UTweenManager);

namespace {

/// A run whose callback throws is stopped, so that neither its awaiter nor the others hang.
void guarded(UTweenRun& run, const auto& work) {
    // An earlier handler of the same frame may have stopped a run that still waits in the finished
    // list; it is passed over, so its end value is not written.
    if (!run.isEnded() && !Log::guard(work)) {
        run.stop();
    }
}

} // namespace

UTweenManager& UTweenManager::of(SceneObject& object) {
    return object.getOrAddComponent<UTweenManager>();
}

Ref<UTweenRun> UTweenManager::runAction(const TweenTarget& node, UTweenAction action,
                                        int actionTag) {
    return startRun(node, std::move(action), actionTag, {});
}

Ref<UTweenRun> UTweenManager::startRun(const TweenTarget& node, UTweenAction action, int actionTag,
                                       CallbackSuccess whenEnded) {
    UTweenable* target = node.node();
    if (!target) {
        return nullptr;
    }
    Ref<UTweenRun> run =
        makeRef<UTweenRun>(*this, *target, std::move(action), actionTag, std::move(whenEnded));
    run->start();
    return run;
}

Task<bool> UTweenManager::runActionAsync(const TweenTarget& node, const UTweenAction& action,
                                         int actionTag) {
    // The chain's end, not its first step's: the caller goes on after all of it.
    return whenCalled<bool>([&](const Completion<bool>& answer) {
        // For a missing node no run is made and the callback is never heard, so the task is
        // answered here instead.
        if (!startRun(node, action, actionTag, answer)) {
            answer(false);
        }
    });
}

// Takes its arguments by value, so that the coroutine's frame holds them until the run has ended.
Task<void> UTweenManager::runActionAndWait(TweenTarget node, UTweenAction action, int actionTag) {
    co_await runActionAsync(node, action, actionTag);
}

Task<void> UTweenManager::repeatActionWithInterval(TweenTarget node, float interval,
                                                   Callback<UTweenAction()> createAction,
                                                   CancellationToken token) {
    do {
        // With an interval of 2 and the clock at 7.3 this waits 0.7 seconds, and at exactly 8 a
        // full 2. A long action lets beats go by: one begun at 8 that takes 3 seconds is followed
        // by one at 12.
        const double untilBeat = interval - std::fmod(MainLoop::time(), interval);
        co_await delayMs(Math::roundToInt(untilBeat * 1000), token);
    } while (!isGone() && node.node() && co_await runActionAsync(node, createAction()));
}

void UTweenManager::delayTime(float delay, CallbackVoid callback) {
    // NaN is never <= 0, so such a call would stay in the list and never come due. A delay of 0 is
    // called back by the next update, not from here.
    if (std::isnan(delay)) {
        Log::error("UTweenManager: NaN time passed");
        delay = 0;
    }
    if (!isGone()) {
        delayedCalls_.push_back({delay, std::move(callback)});
    }
}

void UTweenManager::stopAction(const Ref<UTweenRun>& run) {
    if (run) {
        run->stop();
    }
}

void UTweenManager::stopAllActions(const TweenTarget& node) {
    // The lookup gives an object without a tween component a new one, which has no runs to stop.
    if (UTweenable* target = node.node()) {
        target->stopActions([](const UTweenRun&) { return true; });
    }
}

void UTweenManager::stopAllActionsByTag(const TweenTarget& node, int actionTag) {
    if (UTweenable* target = node.node()) {
        target->stopActions([=](const UTweenRun& run) { return run.tag() == actionTag; });
    }
}

void UTweenManager::stopAllActionsByField(const TweenTarget& node, UTweenAction::Field field) {
    if (UTweenable* target = node.node()) {
        target->stopActions([=](const UTweenRun& run) { return run.field() == field; });
    }
}

void UTweenManager::stopActions(const TweenTarget& node, std::optional<UTweenAction::Field> field) {
    if (field) {
        stopAllActionsByField(node, *field);
    } else {
        stopAllActions(node);
    }
}

Ref<UTweenRun> UTweenManager::replaceActions(const TweenTarget& node,
                                             std::optional<UTweenAction::Field> field,
                                             UTweenAction action) {
    // The old chains must go first, or the new run would be stopped with them.
    stopActions(node, field);
    return runAction(node, std::move(action));
}

Task<bool> UTweenManager::replaceActionsAsync(const TweenTarget& node, const UTweenAction& action) {
    stopAllActions(node);
    return runActionAsync(node, action);
}

Task<void> UTweenManager::replaceActionsAndWait(const TweenTarget& node,
                                                std::optional<UTweenAction::Field> field,
                                                UTweenAction action) {
    stopActions(node, field);
    return runActionAndWait(node, std::move(action));
}

void UTweenManager::adopt(UTweenRun& run, UTweenable& node) {
    if (node.manager_ && node.manager_ != this) {
        Log::error("Animation one Tweenable in different managers={}", node.sceneObject().name());
    }
    node.manager_ = this;
    running_.emplace_back(&run);
}

void UTweenManager::onUpdate() {
    // Everything advances before anything finishes, so what a handler starts keeps its full time.
    const std::vector<Ref<UTweenRun>> finished = advanceRuns(MainLoop::deltaTime());
    const std::vector<CallbackVoid> due = advanceDelayedCalls(MainLoop::deltaTime());
    for (const Ref<UTweenRun>& run : finished) {
        guarded(*run, [&] { run->finishStep(); });
    }
    for (const CallbackVoid& callback : due) {
        Log::guard(callback);
    }
}

std::vector<Ref<UTweenRun>> UTweenManager::advanceRuns(float seconds) {
    std::vector<Ref<UTweenRun>> finished;
    // By index, since a custom action may start another.
    for (size_t i = 0, count = running_.size(); i < count; ++i) {
        // Refers to the run, not to its slot, because starting another run grows running_ and may
        // move the slots. The count was taken beforehand, so such newcomers first advance in the
        // next frame.
        UTweenRun& run = *running_[i];
        guarded(run, [&] {
            if (run.advance(seconds)) {
                finished.push_back(std::move(running_[i]));
            }
        });
    }
    std::erase_if(running_, [](const Ref<UTweenRun>& run) { return !run || run->isEnded(); });
    return finished;
}

std::vector<CallbackVoid> UTweenManager::advanceDelayedCalls(float seconds) {
    std::vector<CallbackVoid> due;
    for (DelayedCall& call : delayedCalls_) {
        call.timeLeft -= seconds;
        if (call.timeLeft <= 0) {
            due.push_back(std::move(call.callback));
        } else {
            MainLoop::wakeBy(MainLoop::time() + call.timeLeft);
        }
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& call) { return call.timeLeft <= 0; });
    return due;
}

void UTweenManager::onDestroyed() {
    // An end handler may start another action here.
    while (!running_.empty()) {
        // The list is taken out first, so a run started by a handler lands in the emptied running_
        // and is stopped by another turn of the outer loop.
        for (const Ref<UTweenRun>& run : std::exchange(running_, {})) {
            run->stop();
        }
    }
    delayedCalls_.clear();
}
