/*
 * Counts blocks in a shared counter and lets waiting work poll it. A block raises the count at
 * once and a release lowers it after a delay, while waiters look again at intervals until the
 * counter and its parents are free or the context ends.
 */
#include "framework/subjects/subject_locker.h"

#include "platform/base/main_loop.h"

#include <algorithm>

class SubjectLocker::Counter : public Object {
public:
    explicit Counter(SubjectContextRef context) : context(std::move(context)) {}

    bool isBlocked() const { return blockRequests > 0 || (parent && parent->isBlocked()); }

    Task<void> waitDelayThenUnblock(int delay) {
        co_await delayMs(delay);
        // Stays at zero when a release has no block to match. With two locks held, the first
        // release leaves 1 and the subject true; the second leaves 0 and turns it false.
        blockRequests = std::max(blockRequests - 1, 0);
        isRouteBlocked.setValue(blockRequests > 0);
    }

    Task<bool> waitForUnblock() {
        if (!isBlocked()) {
            co_return true;
        }
        const CancellationToken token = nextEnd();
        do {
            co_await delayMs(MILLISECONDS_DELAY);
        } while (!token.isCancelled() && isBlocked());
        // The end of the context wins even if the block went during the same delay.
        co_return !token.isCancelled();
    }

    Task<void> plan(CallbackVoid action) {
        if (co_await waitForUnblock()) {
            action();
        }
    }

    Task<void> planAsync(Callback<Task<void>()> action, CancellationToken token) {
        // The token is looked at only here; once started, the action runs to its end.
        if (!co_await waitForUnblock() || token.isCancelled()) {
            co_return;
        }
        ++blockRequests;
        try {
            co_await (action ? action() : completedTask());
        } catch (...) {
            // A catch block cannot hold a `co_await`, so the release is only started here; without
            // it a failed action would block the counter for good.
            waitDelayThenUnblock(0);
            throw;
        }
        waitDelayThenUnblock(0);
    }

    SubjectContextRef context;
    Ref<Counter> parent;
    int blockRequests = 0;
    BehaviorSubject<bool> isRouteBlocked{false};

private:
    /// One token serves every wait up to the context's next end, so that none piles up there.
    CancellationToken nextEnd() {
        // A context can be used again after it ends, so a cancelled token is replaced.
        if (!nextEnd_ || nextEnd_->isCancelled()) {
            nextEnd_ = getCancellationToken(context);
        }
        return *nextEnd_;
    }

    std::optional<CancellationToken> nextEnd_;
};

SubjectLocker::SubjectLocker(SubjectContextRef context)
    : counter_(makeRef<Counter>(std::move(context))) {}

SubjectLocker SubjectLocker::createChild() const {
    SubjectLocker child(counter_->context);
    child.counter_->parent = counter_;
    return child;
}

bool SubjectLocker::isBlocked() const {
    return counter_->isBlocked();
}

int SubjectLocker::blockRequests() const {
    return counter_->blockRequests;
}

const IBehaviorSubjectReadonly<bool>& SubjectLocker::isRouteBlocked() const {
    return counter_->isRouteBlocked;
}

SubjectLocker::Lock SubjectLocker::block(const SubjectContextRef& blockContext) const {
    Lock lock;
    lock.release_ = [counter = counter_, isUnlocked = false](int delay) mutable {
        // Keeps a later `unlock` or context end from lowering the count a second time.
        if (!std::exchange(isUnlocked, true)) {
            counter->waitDelayThenUnblock(delay);
        }
    };
    // Registering comes before counting, so a reference that names no context throws with the
    // count untouched. If the context is already gone, the release starts here, but its delay lets
    // the count rise first and then fall back.
    blockContext.registerSubscription([lock] { lock.unlock(); });
    blockSubject();
    counter_->isRouteBlocked.setValue(true);
    return lock;
}

void SubjectLocker::blockSubject() const {
    ++counter_->blockRequests;
}

void SubjectLocker::unblockSubject(int delayToUnblock) const {
    counter_->waitDelayThenUnblock(delayToUnblock);
}

Task<bool> SubjectLocker::waitForUnblock() const {
    return counter_->waitForUnblock();
}

Task<void> SubjectLocker::planAction(CallbackVoid action) const {
    return counter_->plan(std::move(action));
}

Task<void> SubjectLocker::planActionAsync(Callback<Task<void>()> action,
                                          CancellationToken token) const {
    return counter_->planAsync(std::move(action), std::move(token));
}
