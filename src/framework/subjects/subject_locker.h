#pragma once

#include "framework/subjects/subject.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"

/// Counts the reasons why some follow-up work must wait, and runs planned actions once there are
/// none. It is a handle, held by value: copies share one counter.
class SubjectLocker {
    class Counter;

public:
    /// How long a released block lingers, and how often a waiting action looks again.
    static constexpr int MILLISECONDS_DELAY = 200;

    /// One block, released by the first of `unlock`, `Dispose` and the end of its context.
    /// Dropping the lock does not release it. A default one is no lock.
    class Lock {
    public:
        Lock() = default;

        explicit operator bool() const { return static_cast<bool>(release_); }
        void unlock(int delayToUnblock = MILLISECONDS_DELAY) const { release_(delayToUnblock); }
        void Dispose() const { unlock(); }

    private:
        friend class SubjectLocker;

        Callback<void(int delay)> release_;
    };

    /// Waiting actions are dropped when the context ends. In a component: `locker_{this}`.
    explicit SubjectLocker(SubjectContextRef context);
    /// A new counter that is also blocked while this one is.
    SubjectLocker createChild() const;

    bool isBlocked() const;
    int blockRequests() const;
    /// Turns true with `block`, and follows the count after every release.
    const IBehaviorSubjectReadonly<bool>& isRouteBlocked() const;

    Lock block(const SubjectContextRef& blockContext) const;
    /// A block that the caller must pair with `unblockSubject`.
    void blockSubject() const;
    void unblockSubject(int delayToUnblock = MILLISECONDS_DELAY) const;

    /// True once nothing blocks; false if the locker's context ends first.
    Task<bool> waitForUnblock() const;
    /// Runs the action once nothing blocks: at once, if nothing does now.
    Task<void> planAction(CallbackVoid action) const;
    /// The same for an action that takes time, which holds a block while it runs.
    Task<void> planActionAsync(Callback<Task<void>()> action, CancellationToken token = {}) const;

private:
    Ref<Counter> counter_;
};

/// Something that can be held still until a context ends.
class ISubjectLockable {
public:
    virtual ~ISubjectLockable() = default;
    virtual SubjectLocker::Lock block(const SubjectContextRef& blockContext) = 0;
};
