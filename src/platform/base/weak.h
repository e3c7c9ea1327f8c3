#pragma once

#include "platform/base/object.h"

#include <utility>

/// The untyped part of a `Weak`.
class WeakHold {
public:
    WeakHold() = default;
    explicit WeakHold(const Object* object);
    WeakHold(const WeakHold& other);
    WeakHold(WeakHold&& other) noexcept : watch_(std::exchange(other.watch_, nullptr)) {}
    WeakHold& operator=(WeakHold other) noexcept {
        std::swap(watch_, other.watch_);
        return *this;
    }
    ~WeakHold();

    /// Null once the object is gone or freed.
    const Object* object() const;

private:
    Object::Watch* watch_ = nullptr;
};

/// Knows an object without keeping it alive; empty once the object is gone or freed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : pointer_(pointer), hold_(asObject(pointer)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Ref<U>& ref) : pointer_(ref.pointer_), hold_(ref.hold_.object()) {}

    /// Good until the frame ends.
    T* get() const { return hold_.object() ? pointer_ : nullptr; }
    Ref<T> lock() const { return Ref<T>(get(), hold_.object()); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!hold_.object()) {
            throwEmptyRef(__PRETTY_FUNCTION__);
        }
        return pointer_;
    }
    explicit operator bool() const { return hold_.object() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* pointer_ = nullptr;
    WeakHold hold_;
};

/// Wraps a function so that it does nothing once its owner is gone or freed.
template <class F>
auto weakly(const Object* owner, F function) {
    return [owner = WeakHold(owner),
            function = std::move(function)]<class... Args>(Args&&... args) mutable -> void
               requires std::is_invocable_v<F&, Args...>
    {
        if (owner.object()) {
            function(std::forward<Args>(args)...);
        }
    };
}
