#pragma once

#include "core/tween/tween_action.h"
#include "platform/base/callback.h"
#include "platform/base/weak.h"

class UTweenManager;

/// One chain of actions under way on one node.
class UTweenRun : public Object {
public:
    /// A tag other than 0 replaces that of the first step. `whenEnded` hears true when the whole
    /// chain has finished, every round of a repeat included, and false when it is stopped.
    UTweenRun(UTweenManager& manager, UTweenable& node, UTweenAction action, int tag,
              CallbackSuccess whenEnded = {});

    /// Runs the leading steps that take no time, and begins the first that does.
    void start() { beginStep(); }
    /// Lets time pass for the current step, and tells whether that is now over.
    bool advance(float seconds);
    /// Writes the step's end value and goes on to the next.
    void finishStep();
    /// Ends the chain where it stands; its handlers hear false.
    void stop() { end(false); }

    bool isEnded() const { return isEnded_; }
    int tag() const { return step().tag; }
    UTweenAction::Field field() const { return step().field; }

private:
    const UTweenAction::Step& step() const { return action_.steps_[index_]; }
    void beginStep();
    /// Tells the current step's own handlers how it ended.
    void endStep(bool isFinished);
    bool wrapAround();
    bool loopTakesTime() const;
    bool restsBetweenRounds() const;
    void end(bool isFinished);

    Weak<UTweenManager> manager_;
    Ref<UTweenable> node_;
    UTweenAction action_;
    size_t index_ = 0;
    float timeLeft_ = 0;
    UTweenAction::Apply apply_;
    CallbackSuccess whenEnded_;
    /// The current step takes time and has begun, and its handlers have not heard yet.
    bool isStepUnderWay_ = false;
    bool isEnded_ = false;
    /// Between two rounds of a loop, while the player is away.
    bool isResting_ = false;
};
