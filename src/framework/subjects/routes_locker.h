#pragma once

#include "framework/subjects/subject_locker.h"
#include "platform/base/callback.h"

#include <string>

enum class PlanedActionResult { CancellationRequested = 1, Finished = 2 };

/// A queue of actions that run strictly one after another. Hold it by `Ref`.
class RoutesLocker : public Object {
public:
    using Action = Callback<Task<void>()>;

    explicit RoutesLocker(SubjectContextRef context) : context_(std::move(context)) {}
    /// Also blocked while the parent is.
    explicit RoutesLocker(const Ref<RoutesLocker>& parent)
        : context_(parent->context_), parent_(parent) {}

    /// The entries that wait, without the one that runs.
    int planedActionsCount() const { return static_cast<int>(planedActions_.size()); }
    bool isBlockedPlanedList() const;
    const IBehaviorSubjectReadonly<bool>& isRouteBlocked() const { return isRouteBlocked_; }
    bool isPlanned(std::string_view actionId) const;

    /// An action that fails is logged and counts as finished.
    Task<PlanedActionResult> addPlanActionLastAsync(std::string id, Action action,
                                                    CancellationToken token = {});
    /// Runs right after the action that is running now.
    Task<PlanedActionResult> addPlanActionFirstAsync(std::string id, Action action,
                                                     CancellationToken token = {});
    /// Holds back whatever is queued later, until the lock is released.
    SubjectLocker::Lock block(const SubjectContextRef& blockContext, std::string id);
    /// True once the queue is idle; false if the locker's context ends first.
    Task<bool> waitForUnblockPlanetList();

    std::string getDebugInfo() const;

private:
    struct PlanedAction : Object {
        PlanedAction(std::string id, Action action, CancellationToken token)
            : id(std::move(id)), action(std::move(action)), token(std::move(token)) {}

        std::string id;
        Action action;
        CancellationToken token;
        bool isFinished = false;
    };

    Task<PlanedActionResult> add(int position, Ref<PlanedAction> entry);
    Task<void> runQueue();

    SubjectContextRef context_;
    Ref<RoutesLocker> parent_;
    BehaviorSubject<bool> isRouteBlocked_{false};
    std::vector<Ref<PlanedAction>> planedActions_;
    Ref<PlanedAction> currentPlanedAction_;
    bool planedActionLaunched_ = false;
};
