/*
 * Runs queued actions one at a time and lets each caller wait for its own entry. An add puts a
 * shared entry into the list and starts the queue loop if none is running; from then on caller and
 * loop meet only through the entry's finished flag and token. A block is an ordinary entry whose
 * action waits for a locker.
 */
#include "framework/subjects/routes_locker.h"

#include "platform/base/log.h"
#include "platform/base/main_loop.h"

#include <algorithm>

namespace {

Task<void> untilUnblocked(SubjectLocker locker) {
    co_await locker.waitForUnblock();
}

} // namespace

bool RoutesLocker::isBlockedPlanedList() const {
    return currentPlanedAction_ || !planedActions_.empty() ||
           (parent_ && parent_->isBlockedPlanedList());
}

bool RoutesLocker::isPlanned(std::string_view actionId) const {
    const auto hasId = [=](const Ref<PlanedAction>& entry) {
        return entry && entry->id == actionId;
    };
    return hasId(currentPlanedAction_) || std::ranges::any_of(planedActions_, hasId);
}

Task<PlanedActionResult> RoutesLocker::addPlanActionLastAsync(std::string id, Action action,
                                                              CancellationToken token) {
    // The count leaves out the running entry, so it is the end of the waiting list.
    return add(planedActionsCount(), makeRef<PlanedAction>(id, action, token));
}

Task<PlanedActionResult> RoutesLocker::addPlanActionFirstAsync(std::string id, Action action,
                                                               CancellationToken token) {
    return add(0, makeRef<PlanedAction>(id, action, token));
}

SubjectLocker::Lock RoutesLocker::block(const SubjectContextRef& blockContext, std::string id) {
    const SubjectLocker locker(blockContext);
    SubjectLocker::Lock lock = locker.block(blockContext);
    // The lock must come first: this entry may start inside the call, and with nothing blocked its
    // wait would finish at once. The end of the block's context ends the wait too.
    addPlanActionLastAsync(std::move(id), [locker] { return untilUnblocked(locker); });
    return lock;
}

Task<bool> RoutesLocker::waitForUnblockPlanetList() {
    const CancellationToken token = getCancellationToken(context_);
    while (isBlockedPlanedList()) {
        co_await nextFrame();
        if (token.isCancelled()) {
            co_return false;
        }
    }
    co_return true;
}

std::string RoutesLocker::getDebugInfo() const {
    std::string text = currentPlanedAction_ ? "" : "Current Planed Action - null \n";
    if (planedActions_.empty()) {
        text += "Planed Action list - empty \n";
    }
    if (currentPlanedAction_) {
        text += "\nCurrent Planed Action: " + currentPlanedAction_->id + "\n\n";
    }
    for (size_t position = 0; position < planedActions_.size(); ++position) {
        text += fmt::format("{}: {}\n", position, planedActions_[position]->id);
    }
    return text;
}

Task<PlanedActionResult> RoutesLocker::add(int position, Ref<PlanedAction> entry) {
    planedActions_.insert(planedActions_.begin() + position, entry);
    if (!planedActionLaunched_) {
        runQueue();
    }
    // A cancelled token ends the caller's wait, not an action that already runs; the queue still
    // waits for that one.
    while (!entry->isFinished && !entry->token.isCancelled()) {
        co_await nextFrame();
    }
    co_return entry->token.isCancelled() ? PlanedActionResult::CancellationRequested
                                         : PlanedActionResult::Finished;
}

Task<void> RoutesLocker::runQueue() {
    // Set before the first wait, so an action that queues another while it runs only inserts it
    // and starts no second loop.
    planedActionLaunched_ = true;
    while (!planedActions_.empty()) {
        isRouteBlocked_.setValue(true);
        currentPlanedAction_ = planedActions_.front();
        planedActions_.erase(planedActions_.begin());
        try {
            // An entry cancelled while it waited is skipped, but still marked finished below.
            if (currentPlanedAction_->action && !currentPlanedAction_->token.isCancelled()) {
                co_await currentPlanedAction_->action();
            }
        } catch (...) {
            Log::currentException();
        }
        std::exchange(currentPlanedAction_, nullptr)->isFinished = true;
    }
    // Cleared before the emission, so a handler that adds an entry there starts a new loop.
    planedActionLaunched_ = false;
    isRouteBlocked_.setValue(isBlockedPlanedList());
}
