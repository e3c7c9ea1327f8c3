#pragma once

#include "core/util/process_wide.h"
#include "platform/base/routine.h"
#include "platform/base/task.h"

/// The one current object of class `T`, made on first use with its default constructor.
template <class T, class Base = Object>
class SharedInstance : public Base {
public:
    using Base::Base;

    static T& Instance() {
        if (!hasInstance()) {
            slot_.fill(makeRef<T>());
        }
        return static_cast<T&>(*slot_.object());
    }
    static bool hasInstance() { return slot_.object() != nullptr; }

    /// False once this object has been dropped, as at a re-authentication.
    bool isInstanceActive() const { return slot_.object() == this; }

protected:
    static void dropInstance() { slot_.clear(); }

private:
    static inline ProcessWideSlot slot_;
};

/// A service that needs no initialisation for each log-in.
template <class T>
class Singleton : public SharedInstance<T> {
public:
    static void removeInstance() { Singleton::dropInstance(); }
};

class IManager : public Object {
public:
    /// Run by the manager loading, once for each log-in.
    virtual void init() = 0;
    /// The manager is about to be dropped.
    virtual void onRelogin() {}
};

class IAsyncManager : public Object {
public:
    virtual Routine init() = 0;
};

class ITrueAsyncManager : public Object {
public:
    virtual Task<void> init() = 0;
};

/// A service of the logged-in player: `class CoinsManager : public Manager<CoinsManager>`.
template <class T, class Base = IManager>
class Manager : public SharedInstance<T, Base> {
public:
    /// Drops the instance, so that the next use makes a new one.
    static void relogin() {
        if constexpr (std::is_same_v<Base, IManager>) {
            if (Manager::hasInstance()) {
                static_cast<IManager&>(Manager::Instance()).onRelogin();
            }
        }
        Manager::dropInstance();
    }
};

/// A manager whose `init` is a routine.
template <class T>
using AsyncManager = Manager<T, IAsyncManager>;

/// A manager whose `init` is a task.
template <class T>
using TrueAsyncManager = Manager<T, ITrueAsyncManager>;
