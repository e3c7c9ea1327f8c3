#pragma once

#include "platform/base/callback.h"
#include "platform/base/weak.h"

#include <vector>

/// A list of listeners, called in the order added. Each is added with its owner, which it does not
/// keep alive, and is dropped once that is gone. A listener may add, remove and emit; one added
/// during an emission is first called by the next. Emitting does not allocate.
///
/// An event is a member of an `Object`, or static, so that it outlives its own emission.
template <class... Args>
class Event {
public:
    void add(const Object* owner, Callback<void(Args...)> listener) {
        dropEnded();
        listeners_.push_back({WeakHold(owner), std::move(listener)});
    }

    void remove(const Object* owner) {
        for (Listener& listener : listeners_) {
            if (listener.owner.object() == owner) {
                listener = {};
            }
        }
        dropEnded();
    }

    void clear() {
        for (Listener& listener : listeners_) {
            listener = {};
        }
        dropEnded();
    }

    bool isEmpty() const {
        for (const Listener& listener : listeners_) {
            if (listener.owner.object()) {
                return false;
            }
        }
        return true;
    }

    void emit(Args... args) {
        const Emission emission(emissions_);
        for (std::size_t i = 0, count = listeners_.size(); i < count; ++i) {
            if (listeners_[i].owner.object()) {
                listeners_[i].callback(args...);
            }
        }
    }

private:
    struct Listener {
        WeakHold owner;
        Callback<void(Args...)> callback;
    };

    struct Emission {
        explicit Emission(int& count) : count(++count) {}
        ~Emission() { --count; }
        int& count;
    };

    void dropEnded() {
        if (emissions_ == 0) {
            std::erase_if(listeners_, [](const Listener& each) { return !each.owner.object(); });
        }
    }

    std::vector<Listener> listeners_;
    int emissions_ = 0;
};
