/*
 * A source and its tokens share one counted state, made of a flag and a list of listeners.
 * Cancelling raises the flag, calls the listeners once and drops them; whoever registers after
 * that is called at once.
 */
#include "platform/base/cancellation.h"

#include "platform/base/event.h"

struct CancellationToken::State : Object {
    bool isCancelled = false;
    Event<> cancelled;
};

bool CancellationToken::isCancelled() const {
    return state_ && state_->isCancelled;
}

void CancellationToken::throwIfCancelled() const {
    if (isCancelled()) {
        throw TaskCancelled();
    }
}

void CancellationToken::onCancelled(const Object* owner, Callback<void()> callback) const {
    if (isCancelled()) {
        callback();
    } else if (state_) {
        state_->cancelled.add(owner, std::move(callback));
    }
}

void CancellationToken::cancelsTask(const Ref<TaskState>& task) const {
    if (state_) {
        // The task is also the owner, so the event skips this callback once the task is gone and
        // the bare pointer is never used after that.
        onCancelled(task.get(), [task = task.get()] { TaskProducer(task).cancel(); });
    }
}

CancellationSource::CancellationSource() {
    token_.state_ = makeRef<CancellationToken::State>();
}

void CancellationSource::cancel() const {
    // A listener may replace this source.
    CancellationToken::State& state = *token_.state_;
    // The flag is raised before the listeners run: a nested `cancel` then does nothing, and a
    // callback registered by a listener runs at once instead of joining a list about to be
    // cleared.
    if (!std::exchange(state.isCancelled, true)) {
        state.cancelled.emit();
        state.cancelled.clear();
    }
}
