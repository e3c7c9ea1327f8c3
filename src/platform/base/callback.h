#pragma once

#include "platform/base/callback_fwd.h"
#include "platform/base/object_fwd.h"

#include <cstddef>
#include <type_traits>
#include <utility>

/// The untyped, shared body of a `Callback`.
class CallbackBody {
public:
    CallbackBody() = default;
    CallbackBody(const CallbackBody&) = delete;
    CallbackBody& operator=(const CallbackBody&) = delete;
    /// Lets the owner go.
    virtual ~CallbackBody();

    /// Keeps the owner alive for as long as the body lives. Out of line, so that what only passes
    /// callbacks around needs no definition of `Object`.
    void holdOwner(const Object* owner);

    int holders = 1;

private:
    /// Counted among the owner's holders, as a `StrongHold` is.
    const Object* owner_ = nullptr;
};

/// A counted pointer to a `CallbackBody`.
class CallbackHold {
public:
    CallbackHold() = default;
    explicit CallbackHold(CallbackBody* body) : body_(body) {}
    CallbackHold(const CallbackHold& other);
    CallbackHold(CallbackHold&& other) noexcept : body_(std::exchange(other.body_, nullptr)) {}
    CallbackHold& operator=(CallbackHold other) noexcept;
    ~CallbackHold();

    CallbackBody* body() const { return body_; }

private:
    CallbackBody* body_ = nullptr;
};

/// A function kept for later; copies share it. It may be replaced or dropped while it runs.
/// Calling an empty one does nothing if it returns nothing, and throws otherwise. Main thread only.
///
/// One that uses `this` names its owner:
///
///     route->start({this, [this] { next(); }});       // keeps the owner alive
///     route->start(weakly(this, [this] { next(); })); // does nothing once the owner is gone
///
/// (`weakly` is in `weak.h`.)
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F>
        requires(!std::is_same_v<F, Callback> && std::is_invocable_r_v<R, F&, Args...>)
    Callback(F function) : hold_(new Body<F>(std::move(function))) {}

    template <class F>
        requires std::is_invocable_r_v<R, F&, Args...>
    Callback(const Object* owner, F function) : Callback(std::move(function)) {
        hold_.body()->holdOwner(owner);
    }

    explicit operator bool() const { return hold_.body() != nullptr; }

    R operator()(Args... args) const {
        if (!hold_.body()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                throwEmptyRef(__PRETTY_FUNCTION__);
            }
        }
        const CallbackHold running = hold_;
        return static_cast<Callable*>(running.body())->call(static_cast<Args&&>(args)...);
    }

private:
    struct Callable : CallbackBody {
        virtual R call(Args&&... args) = 0;
    };

    template <class F>
    struct Body final : Callable {
        explicit Body(F&& from) : function(std::move(from)) {}
        R call(Args&&... args) override {
            return static_cast<R>(function(static_cast<Args&&>(args)...));
        }

        F function;
    };

    CallbackHold hold_;
};
