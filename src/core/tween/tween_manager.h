#pragma once

#include "core/tween/tween_action.h"
#include "core/tween/tweenable.h"
#include "platform/base/callback.h"
#include "platform/base/cancellation.h"

#include <optional>

/// Runs chains of actions on nodes, once a frame while its own object is active. Destroying it or
/// a node stops their actions. One node should keep to one manager.
///
///     UTweenManager::of(*this).runAction(icon_, UTweenAction::ScaleTo(0.2f, 1));
///     if (co_await tween.runActionAsync(row, UTweenAction::FadeToWidget(0.3f, 0))) ...
class UTweenManager : public Component {
public:
    /// The manager on that object, added if it has none.
    static UTweenManager& of(SceneObject& object);
    static UTweenManager& of(const Component& component) { return of(component.sceneObject()); }

    /// Leading steps that take no time run inside this call. A tag other than 0 goes to the first
    /// step only. Does nothing, and gives null, for a missing node.
    Ref<UTweenRun> runAction(const TweenTarget& node, UTweenAction action, int actionTag = 0);
    /// True when the whole chain has finished, every round of a repeat included; false when it was
    /// stopped or the node is missing.
    Task<bool> runActionAsync(const TweenTarget& node, const UTweenAction& action,
                              int actionTag = 0);
    /// The same without the answer, as `whenAll` wants it.
    Task<void> runActionAndWait(TweenTarget node, UTweenAction action, int actionTag = 0);
    /// Runs a fresh action at every multiple of the interval on the game clock, until one is
    /// stopped, the node or manager is gone, or the token is cancelled.
    Task<void> repeatActionWithInterval(TweenTarget node, float interval,
                                        Callback<UTweenAction()> createAction,
                                        CancellationToken token = {});

    /// Calls back after that many seconds, unless this manager is destroyed first.
    void delayTime(float delay, CallbackVoid callback);

    /// Stops what `runAction` gave.
    void stopAction(const Ref<UTweenRun>& run);
    // These stop, newest first, the chains of the node whose current step fits.
    void stopAllActions(const TweenTarget& node);
    void stopAllActionsByTag(const TweenTarget& node, int actionTag);
    void stopAllActionsByField(const TweenTarget& node, UTweenAction::Field field);

    // These stop the node's chains, all of them or those whose current step animates the field, as
    // the stop methods do, and then run the action in their place as the run methods do.
    Ref<UTweenRun> replaceActions(const TweenTarget& node, UTweenAction action) {
        return replaceActions(node, std::nullopt, std::move(action));
    }
    Ref<UTweenRun> replaceActions(const TweenTarget& node, std::optional<UTweenAction::Field> field,
                                  UTweenAction action);
    Task<bool> replaceActionsAsync(const TweenTarget& node, const UTweenAction& action);
    Task<void> replaceActionsAndWait(const TweenTarget& node, UTweenAction action) {
        return replaceActionsAndWait(node, std::nullopt, std::move(action));
    }
    Task<void> replaceActionsAndWait(const TweenTarget& node,
                                     std::optional<UTweenAction::Field> field, UTweenAction action);

private:
    friend class UTweenRun;

    Ref<UTweenRun> startRun(const TweenTarget& node, UTweenAction action, int actionTag,
                            CallbackSuccess whenEnded);
    void stopActions(const TweenTarget& node, std::optional<UTweenAction::Field> field);

    struct DelayedCall {
        float timeLeft;
        CallbackVoid callback;
    };

    void onUpdate() override;
    void onDestroyed() override;

    /// Takes on a run whose step has just begun.
    void adopt(UTweenRun& run, UTweenable& node);
    std::vector<Ref<UTweenRun>> advanceRuns(float seconds);
    std::vector<CallbackVoid> advanceDelayedCalls(float seconds);

    std::vector<Ref<UTweenRun>> running_;
    std::vector<DelayedCall> delayedCalls_;
};
