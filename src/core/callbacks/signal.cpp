/*
 * Keeps listeners in a snapshot list, so a firing walks a fixed set while its listeners add or
 * remove others. Entries whose owner has died are skipped when firing and erased at the next add
 * or RemoveListener.
 */
#include "core/callbacks/signal.h"

void SignalBase::RemoveListener(const Object* owner) {
    std::erase_if(listeners_.edit(), [owner](const Listener& listener) {
        return listener.isEnded() || listener.owner.object() == owner;
    });
}

void SignalBase::RemoveAllListeners() {
    listeners_ = {};
}

void SignalBase::add(const Object* owner, Callback<void(const void*)> listener) {
    std::vector<Listener>& listeners = listeners_.edit();
    std::erase_if(listeners, [](const Listener& each) { return each.isEnded(); });
    listeners.push_back({WeakHold(owner), owner != nullptr, std::move(listener)});
}

void SignalBase::add(const Object* owner, CallbackVoid listener) {
    add(owner, [listener = std::move(listener)](const void*) { listener(); });
}

void SignalBase::fire(const void* value) const {
    const auto listeners = listeners_.snapshot();
    if (!listeners) {
        return;
    }
    for (const Listener& listener : *listeners) {
        // A listener called earlier in this walk may have destroyed the owner of a later one, so
        // this is tested just before the call.
        if (!listener.isEnded()) {
            listener.call(value);
        }
    }
}
