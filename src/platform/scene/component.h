#pragma once

#include "platform/base/object.h"
#include "platform/base/routine.h"
#include "platform/scene/layouts.h"
#include "platform/scene/scene_object.h"

#include <string_view>

class ChildBinding;

/// A behaviour attached to a scene object, by a layout (`with="Name"`) or by `addComponent`.
///
/// The stage calls its hooks in the order in which they are declared here, and logs what they
/// throw. Its constructor runs before it has an object.
class Component : public Object {
public:
    Component();
    ~Component() override;

    /// Stays safe to use after it was destroyed.
    SceneObject& sceneObject() const { return *sceneObject_; }
    /// Destroyed with its object, or by `removeComponent`.
    bool isGone() const final { return destroyed_; }
    /// Takes this one component off its object when the frame ends.
    void removeComponent();

    /// A switch of its own, beside its object's, for every hook from `onEnabled` to `onDisabled`.
    bool isComponentEnabled() const { return switchedOn_; }
    void setComponentEnabled(bool enabled);
    /// Between `onEnabled` and `onDisabled`.
    bool isActiveAndEnabled() const { return enabled_; }

    /// Runs the routine to its first pause now, then on from frame to frame until it ends or this
    /// component is destroyed.
    Routine startRoutine(Routine routine);
    void stopRoutines() { routines_.stopAll(); }

    /// Builds a template of this component's own layout file, a shared template or a whole layout
    /// under `parent`, and answers the `T` on its root.
    template <typename T = SceneObject>
    Ref<T> instantiate(std::string_view name, SceneObject& parent) const {
        return LayoutTemplate(name, place_).create<T>(parent);
    }

protected:
    /// Reads its settings from the layout element that attached it.
    virtual void configure(const Attributes& /*attributes*/) {}
    /// Once, active or not, when its whole layout stands and the components below it are created.
    virtual void onCreated() {}
    /// Each time it comes to be active.
    virtual void onEnabled() {}
    /// Once, when it is active: before its first update and before it is first drawn.
    virtual void onFirstFrame() {}

private:
    // These two only note that nobody overrode them, so an override has nothing to call.
    virtual void onUpdate() { wantsUpdate_ = false; }
    virtual void onLateUpdate() { wantsLateUpdate_ = false; }

protected:
    /// The game was paused (true) or resumed (false).
    virtual void onPause(bool /*paused*/) {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}

private:
    friend class ChildBinding;
    friend class LayoutBuilder;
    friend class SceneObject;
    friend class Stage;

    void bindChildren();
    void create();
    void refreshActivity();
    bool runFirstFrame();
    void runUpdate();
    void runLateUpdate();
    void runPause(bool paused);
    bool needsFrames() const;
    void tearDown();

    Ref<SceneObject> sceneObject_;
    LayoutPlace place_;
    ChildBinding* bindings_ = nullptr;
    RoutineRunner routines_;
    bool switchedOn_ = true;
    bool created_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool isScheduled_ = false;
};

/// The part of `Child` that does not depend on its type.
class ChildBinding {
public:
    ChildBinding(const ChildBinding&) = delete;
    ChildBinding& operator=(const ChildBinding&) = delete;

protected:
    using Holder = const Object* (*)(void*);

    ChildBinding(Component* owner, const char* path, SceneObject::Cast cast, Holder holder,
                 bool required);
    ~ChildBinding();
    void* checked() const;

    void* target_ = nullptr;

private:
    friend class Component;

    void bind(Component& owner);

    std::string path_;
    SceneObject::Cast cast_;
    Holder holder_;
    bool required_;
    StrongHold held_;
    ChildBinding* next_;
};

/// A member of a component that finds a widget or component of its layout by name:
/// `Child<Label> title_{this, "title"}`. Without a name it finds the nearest `T`, starting with
/// the component's own object. It is bound before `onCreated`; finding nothing is a `LayoutError`.
template <typename T, bool REQUIRED = true>
class Child : public ChildBinding {
public:
    Child(Component* owner, const char* path = "")
        : ChildBinding(owner, path, &SceneObject::castTo<T>, &holderOf, REQUIRED) {}

    T* get() const { return static_cast<T*>(target_); }
    T* operator->() const { return static_cast<T*>(checked()); }
    T& operator*() const { return *static_cast<T*>(checked()); }
    explicit operator bool() const { return target_ != nullptr; }

private:
    static const Object* holderOf(void* target) { return asObject(static_cast<T*>(target)); }
};

/// A `Child` that a layout may leave out.
template <typename T>
using OptionalChild = Child<T, false>;

/// Lets layouts attach the component by its class name. It belongs in the class's source file.
#define REGISTER_COMPONENT(Type)                                                                   \
    [[maybe_unused]] static const bool registered##Type =                                          \
        Layouts::registerComponent(#Type, []() -> Ref<Component> { return makeRef<Type>(); })
