#pragma once

#include "core/callbacks/callbacks.h"
#include "core/callbacks/snapshot_list.h"
#include "platform/base/callback.h"
#include "platform/base/weak.h"

#include <cstdint>

/// The part of a `Signal` that does not depend on its value.
class SignalBase {
public:
    /// Removes every listener that was added with this owner.
    void RemoveListener(const Object* owner);
    void RemoveAllListeners();

protected:
    void add(const Object* owner, Callback<void(const void*)> listener);
    void add(const Object* owner, CallbackVoid listener);
    void fire(const void* value) const;

private:
    struct Listener {
        WeakHold owner;
        bool hasOwner;
        Callback<void(const void*)> call;

        bool isEnded() const { return hasOwner && !owner.object(); }
    };

    SnapshotList<Listener> listeners_;
};

/// Listeners that run in the order added. A change made while the signal fires counts from the
/// next firing, and a listener's exception ends the firing and reaches whoever fired.
///
///     popUp.signalOnClose.AddListener(this, [this] { next(); });
///
/// A listener is dropped once its owner is gone; one with a null owner stays. The signal does not
/// keep the owner alive: if nothing else does, write `AddListener(this, {this, [this] {...}})`.
template <class T = void>
class Signal : public SignalBase {
public:
    void AddListener(const Object* owner, Callback<void(const T&)> listener) {
        add(owner, [listener](const void* value) { listener(*static_cast<const T*>(value)); });
    }
    void AddListener(const Object* owner, CallbackVoid listener) {
        add(owner, std::move(listener));
    }
    /// Passes every firing on to a signal that belongs to `owner`.
    void AddListener(const Object* owner, const Signal& other) {
        add(owner, [&other](const void* value) { other.fire(value); });
    }

    void Invoke(const T& value) const { fire(&value); }
};

template <>
class Signal<void> : public SignalBase {
public:
    void AddListener(const Object* owner, CallbackVoid listener) {
        add(owner, std::move(listener));
    }
    /// Passes every firing on to a signal that belongs to `owner`.
    void AddListener(const Object* owner, const Signal& other) {
        add(owner, [&other] { other.Invoke(); });
    }

    void Invoke() const { fire(nullptr); }
};

using SignalVoid = Signal<void>;
using SignalInt = Signal<int>;
