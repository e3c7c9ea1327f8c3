/*
 * Walks one chain of steps along its node. Starting the chain and finishing a step lead into the
 * same loop, which runs steps that take no time on the spot and halts at the first that does,
 * after putting the run on the node's and the manager's lists. The manager then passes time in
 * until the step is over and has it finished, which writes the end value, tells the step's
 * handlers and moves on. Both a natural end and a stop go through end, which takes effect once.
 */
#include "core/tween/tween_run.h"

#include "core/tween/tween_manager.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/presence.h"

#include <algorithm>

namespace {

/// Forgives the rounding of summed frames, which would make a step one frame too long.
constexpr float TIME_TOLERANCE = 1e-5F;

} // namespace

UTweenRun::UTweenRun(UTweenManager& manager, UTweenable& node, UTweenAction action, int tag,
                     CallbackSuccess whenEnded)
    : manager_(&manager), node_(&node), action_(std::move(action)),
      whenEnded_(std::move(whenEnded)) {
    if (tag != 0 && !action_.steps_.empty()) {
        action_.steps_.front().tag = tag;
    }
}

bool UTweenRun::advance(float seconds) {
    if (isResting_) {
        return !PlayerPresence::isAway();
    }
    if (apply_) {
        // A wait moves nothing.
        MainLoop::noteMotion();
    }
    timeLeft_ -= seconds;
    if (timeLeft_ <= TIME_TOLERANCE) {
        return true;
    }
    MainLoop::wakeBy(MainLoop::time() + timeLeft_);
    // With a duration of 0.5 and 0.2 left this is 0.6. A step of zero duration has returned above,
    // so nothing is divided by zero.
    const float progress = 1 - timeLeft_ / step().duration;
    apply_(step().ease ? step().ease->evaluate(progress) : progress);
    return false;
}

void UTweenRun::finishStep() {
    if (std::exchange(isResting_, false)) {
        // The last step has been written, and its end heard, already.
    } else {
        apply_(1);
        // Off the node's list before the handlers hear, so that one which stops the node's actions
        // does not cut this chain short.
        std::erase(node_->actions_, this);
        endStep(true);
    }
    if (!isEnded_) {
        std::erase(node_->actions_, this);
        ++index_;
        beginStep();
    }
}

void UTweenRun::endStep(bool isFinished) {
    // The flag falls before the handlers run: one that stops the run comes back here through end,
    // and no handler hears twice.
    if (!std::exchange(isStepUnderWay_, false)) {
        return;
    }
    for (const CallbackSuccess& handler : step().onEnd) {
        Log::guard([&] { handler(isFinished); });
    }
}

void UTweenRun::beginStep() {
    for (; index_ < action_.steps_.size() || (!restsBetweenRounds() && wrapAround()); ++index_) {
        if (isEnded_ || !manager_ || node_->isGone()) {
            stop();
            return;
        }
        if (!step().immediate) {
            timeLeft_ = step().duration;
            apply_ = step().begin ? step().begin(*node_) : nullptr;
            if (apply_) {
                MainLoop::noteMotion();
            }
            node_->actions_.emplace_back(this);
            manager_->adopt(*this, *node_);
            isStepUnderWay_ = true;
            return;
        }
        step().immediate(*node_);
    }
    if (restsBetweenRounds() && !action_.steps_.empty() && !isEnded_ && manager_ &&
        !node_->isGone()) {
        // Stands for its last step until the player is back, so that it is stopped as that is.
        isResting_ = true;
        // Of three steps index_ goes from 3 back to 2, so that tag and field have a step to read;
        // finishStep counts it up again and the loop wraps around.
        --index_;
        node_->actions_.emplace_back(this);
        manager_->adopt(*this, *node_);
        return;
    }
    end(true);
}

bool UTweenRun::restsBetweenRounds() const {
    const auto& loop = action_.loop_;
    return loop && loop->restsWhileAway && !loop->roundsLeft && PlayerPresence::isAway() &&
           loopTakesTime();
}

// Counts down at the end of a round: from 3 it goes to 2, 1 and 0, which makes three rounds in
// all. A loop whose steps all take no time runs once and then counts as finished.
bool UTweenRun::wrapAround() {
    auto& loop = action_.loop_;
    if (!loop || (loop->roundsLeft && --*loop->roundsLeft <= 0)) {
        return false;
    }
    index_ = loop->firstStep;
    // Steps that all take no time would never give the frame back.
    return loopTakesTime();
}

bool UTweenRun::loopTakesTime() const {
    return std::any_of(action_.steps_.begin() + static_cast<ptrdiff_t>(action_.loop_->firstStep),
                       action_.steps_.end(),
                       [](const UTweenAction::Step& each) { return !each.immediate; });
}

void UTweenRun::end(bool isFinished) {
    if (std::exchange(isEnded_, true)) {
        return;
    }
    std::erase(node_->actions_, this);
    endStep(isFinished);
    if (const CallbackSuccess whenEnded = std::exchange(whenEnded_, {})) {
        Log::guard([&] { whenEnded(isFinished); });
    }
}
