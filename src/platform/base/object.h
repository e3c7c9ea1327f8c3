#pragma once

#include "platform/base/object_fwd.h"

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <utility>

/// The base of everything that has identity. Make one with `makeRef` and hold it by `Ref` or
/// `Weak`. An object whose last `Ref` goes is freed only when the frame ends, so `this` and plain
/// references stay good through any re-entrant call. Main thread only.
///
/// An interface that is held by `Ref` needs no base, only a virtual destructor.
class Object {
public:
    Object();
    /// A copy is a new object: nobody holds it yet.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// True once the object's life in the game is over although it is still held, as for a
    /// destroyed scene object. A `Weak` to a gone object is empty.
    virtual bool isGone() const { return false; }

private:
    friend class StrongHold;
    friend class WeakHold;
    friend class CallbackBody;
    friend class ObjectLifetimes;
    template <class T, class... Args>
    friend Ref<T> makeRef(Args&&... args);

    /// Shared by the weak holders (`weak.h`), and outlives the object for as long as they do.
    struct Watch;

    void release() const;

    mutable Watch* watch_ = nullptr;
    mutable int holders_ = 0;
    mutable bool awaitsFreeing_ = false;
    bool isOnHeap_ = false;
};

/// The untyped part of a `Ref`. It also serves by itself to keep any object alive.
class StrongHold {
public:
    StrongHold() = default;
    explicit StrongHold(const Object* object) : object_(object) {
        if (object_) {
            ++object_->holders_;
        }
    }
    StrongHold(const StrongHold& other) : StrongHold(other.object_) {}
    StrongHold(StrongHold&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    StrongHold& operator=(StrongHold other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~StrongHold() {
        if (object_) {
            object_->release();
        }
    }

    const Object* object() const { return object_; }

private:
    const Object* object_ = nullptr;
};

/// The object behind a pointer, which may point to an interface that the object implements.
template <class T>
const Object* asObject(const T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return pointer;
    } else {
        return dynamic_cast<const Object*>(pointer);
    }
}

/// Keeps an object alive. `T` may be incomplete wherever a `Ref` is only held, copied or dropped.
/// Going through an empty one throws `std::logic_error`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : pointer_(pointer), hold_(asObject(pointer)) {}
    Ref(const Ref&) = default;
    Ref(Ref&& other) noexcept
        : pointer_(std::exchange(other.pointer_, nullptr)), hold_(std::move(other.hold_)) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : pointer_(other.pointer_), hold_(other.hold_) {}
    Ref& operator=(Ref other) noexcept {
        pointer_ = other.pointer_;
        hold_ = std::move(other.hold_);
        return *this;
    }

    T* get() const { return pointer_; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!pointer_) {
            throwEmptyRef(__PRETTY_FUNCTION__);
        }
        return pointer_;
    }
    explicit operator bool() const { return pointer_ != nullptr; }
    /// Neither empty nor gone.
    bool isAlive() const { return hold_.object() && !hold_.object()->isGone(); }

    /// The same object as a `U`, or an empty `Ref` when it is none.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(pointer_);
    }

    bool operator==(const Ref& other) const { return pointer_ == other.pointer_; }
    bool operator==(const T* other) const { return pointer_ == other; }
    bool operator==(std::nullptr_t) const { return pointer_ == nullptr; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;

    Ref(T* pointer, const Object* object) : pointer_(pointer), hold_(object) {}

    T* pointer_ = nullptr;
    StrongHold hold_;
};

template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    static_cast<Object*>(object)->isOnHeap_ = true;
    return object;
}
