#pragma once

#include "framework/subjects/subject_context.h"
#include "platform/base/weak.h"
#include "platform/scene/component.h"

/// A context that stands for the root context at the top of its chain of parents: ending it ends
/// that whole root. In a layout its parent is the nearest context above it.
class ChildSubjectContext : public Component, public ISubjectContext {
public:
    void setParent(ChildSubjectContext* parent);

    bool isRoot() const override { return false; }
    void registerSubscription(CallbackVoid callback) override;
    void unsubscribeAll() override;

protected:
    void configure(const Attributes&) override { isFromLayout_ = true; }

private:
    /// Throws when the chain is circular or has no root at its top.
    ChildSubjectContext& getTopMostContext();
    ChildSubjectContext* findParent() const;

    Weak<ChildSubjectContext> parent_;
    Weak<ChildSubjectContext> topContext_;
    bool isFromLayout_ = false;
};

/// The context of a scene object, which ends when the object is destroyed.
class RootSubjectContext final : public ChildSubjectContext {
public:
    bool isRoot() const override { return true; }
    void registerSubscription(CallbackVoid callback) override;
    void unsubscribeAll() override { context_.unsubscribeAll(); }

private:
    void onDestroyed() override;

    ManualSubjectContext context_;
    bool hasEndedForGood_ = false;
};

/// The object's root context, added if it has none. Where a `SubjectContextRef` is asked for, the
/// component or object itself will do.
RootSubjectContext& getContext(SceneObject& object);
RootSubjectContext& getContext(const Component& component);
