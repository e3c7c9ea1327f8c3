#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/cancellation.h"
#include "platform/base/weak.h"

#include <vector>

class Component;
class SceneObject;

/// The lifetime of a group of subscriptions. Ending it leaves it empty and usable again.
class ISubjectContext {
public:
    virtual ~ISubjectContext() = default;

    /// Whether it can stand at the top of a chain of child contexts.
    virtual bool isRoot() const { return true; }
    /// Keeps the action for the next end.
    virtual void registerSubscription(CallbackVoid callback) = 0;
    /// Ends the context: runs the actions registered since the last end, in order.
    virtual void unsubscribeAll() = 0;
};

/// A context that code ends, held as a member or by `Ref`. It also ends when it is freed, so a
/// handler subscribed through an object's own context may capture `this`.
class ManualSubjectContext final : public Object, public ISubjectContext {
public:
    ManualSubjectContext() = default;
    ManualSubjectContext(const ManualSubjectContext&) = delete;
    ManualSubjectContext& operator=(const ManualSubjectContext&) = delete;
    ~ManualSubjectContext() override { unsubscribeAll(); }

    void registerSubscription(CallbackVoid callback) override;
    void unsubscribeAll() override;

private:
    std::vector<CallbackVoid> endActions_;
};

/// The context that never ends.
class GlobalSubjectContext final : public Object, public ISubjectContext {
public:
    static GlobalSubjectContext& Instance();

    void registerSubscription(CallbackVoid) override {}
    void unsubscribeAll() override {}
};

template <class T>
concept SubjectContextOwner = std::is_base_of_v<ISubjectContext, T> ||
                              std::is_base_of_v<Component, T> || std::is_base_of_v<SceneObject, T>;

/// Names a context, as a parameter or a member, without keeping it alive. It is made from a
/// context, or from a component or scene object, which stands for that object's root context:
/// by reference, pointer or `Ref`.
class SubjectContextRef {
public:
    SubjectContextRef() = default;
    SubjectContextRef(std::nullptr_t) {}
    template <SubjectContextOwner T>
    SubjectContextRef(const T* owner) : owner_(asObject(owner)), isProvided_(owner != nullptr) {}
    template <SubjectContextOwner T>
    SubjectContextRef(const T& owner) : SubjectContextRef(&owner) {}
    template <SubjectContextOwner T>
    SubjectContextRef(const Ref<T>& owner) : SubjectContextRef(owner.get()) {}

    explicit operator bool() const { return isProvided_; }

    /// Runs the action at once if the context is gone, since no end is left to wait for.
    void registerSubscription(CallbackVoid callback) const;
    void unsubscribeAll() const;

private:
    ISubjectContext* resolve() const;

    WeakHold owner_;
    bool isProvided_ = false;
};

/// A token that is cancelled when the context next ends.
CancellationToken getCancellationToken(const SubjectContextRef& context);

/// A new context that also ends when the given one next does. Keep the result for as long as its
/// subscriptions are wanted.
[[nodiscard]] Ref<ManualSubjectContext> createChildContext(const SubjectContextRef& context);
