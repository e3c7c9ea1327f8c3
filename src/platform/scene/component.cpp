/*
 * Carries a component through its life: bound to its children, created, switched on and off, given
 * frames, torn down. `refreshActivity` alone decides when `onEnabled` and `onDisabled` run, from
 * the component's own switch, its object's activity and whether it was created. The run methods
 * check the resulting flags before they call a hook, and `needsFrames` tells from the same flags
 * whether there is still work for it. Bindings form a list threaded through the component's
 * `ChildBinding` members.
 */
#include "platform/scene/component.h"

#include "platform/base/log.h"
#include "platform/scene/stage.h"

Component::Component() = default;
Component::~Component() = default;

void Component::removeComponent() {
    Stage::planDestruction(*this);
}

void Component::setComponentEnabled(bool enabled) {
    switchedOn_ = enabled;
    refreshActivity();
}

Routine Component::startRoutine(Routine routine) {
    if (destroyed_) {
        routine.stop();
        return routine;
    }
    Stage::schedule(*this);
    return routines_.start(std::move(routine));
}

void Component::bindChildren() {
    for (ChildBinding* binding = bindings_; binding; binding = binding->next_) {
        binding->bind(*this);
    }
}

void Component::create() {
    Log::guard([this] { onCreated(); });
    // Set only after `onCreated`, so a component that switches itself off there merely records it
    // and gets no `onEnabled` from the refresh below.
    created_ = true;
    refreshActivity();
}

void Component::refreshActivity() {
    const bool enabled = created_ && switchedOn_ && sceneObject_->isActiveInTree();
    if (enabled == enabled_) {
        return;
    }
    // Written before the hook runs, so a hook that switches the component again compares against
    // the new state.
    enabled_ = enabled;
    if (enabled) {
        Stage::schedule(*this);
    }
    Log::guard([&] { enabled ? onEnabled() : onDisabled(); });
}

bool Component::runFirstFrame() {
    if (!enabled_ || started_ || sceneObject_->isDoomed()) {
        return false;
    }
    // Never reset, so switching off and on again does not repeat `onFirstFrame`.
    started_ = true;
    Log::guard([this] { onFirstFrame(); });
    return true;
}

void Component::runUpdate() {
    // `wantsUpdate_` starts true and the base `onUpdate` clears it, so a component without an
    // override costs one call.
    if (enabled_ && started_ && wantsUpdate_) {
        Log::guard([this] { onUpdate(); });
    }
}

void Component::runLateUpdate() {
    if (enabled_ && started_ && wantsLateUpdate_) {
        Log::guard([this] { onLateUpdate(); });
    }
}

void Component::runPause(bool paused) {
    if (enabled_) {
        Log::guard([&] { onPause(paused); });
    }
}

bool Component::needsFrames() const {
    // Running routines count even while the component is disabled. A disabled one without routines
    // needs nothing, as `refreshActivity` schedules it again when it is enabled.
    return !routines_.isEmpty() || (enabled_ && (!started_ || wantsUpdate_ || wantsLateUpdate_));
}

void Component::tearDown() {
    if (destroyed_) {
        return;
    }
    // While `created_` is still true, so that an enabled component gets `onDisabled` before
    // `onDestroyed`. One that was never created gets neither.
    setComponentEnabled(false);
    if (std::exchange(created_, false)) {
        Log::guard([this] { onDestroyed(); });
    }
    // Before the routines are stopped, so that `startRoutine` from here on stops what it is given.
    // One started in `onDestroyed` is stopped by the next line.
    destroyed_ = true;
    routines_.stopAll();
    std::erase(sceneObject_->components_, this);
}

// Puts itself at the head of the owner's list, so bindings are bound in the reverse of their
// declaration.
ChildBinding::ChildBinding(Component* owner, const char* path, SceneObject::Cast cast,
                           Holder holder, bool required)
    : path_(path), cast_(cast), holder_(holder), required_(required),
      next_(std::exchange(owner->bindings_, this)) {}

ChildBinding::~ChildBinding() = default;

void* ChildBinding::checked() const {
    if (!target_) {
        throw std::logic_error("The child \"" + path_ + "\" is not there");
    }
    return target_;
}

void ChildBinding::bind(Component& owner) {
    // A name from the component's own file wins over one inside a template that the file uses.
    SceneObject& object = owner.sceneObject();
    target_ = object.search(path_, cast_, owner.place_.file);
    if (!target_) {
        target_ = object.search(path_, cast_);
    }
    if (target_) {
        // `holder_` turns the untyped pointer back into the type that `cast_` produced, so both
        // must be made for the same `T`.
        held_ = StrongHold(holder_(target_));
    } else if (required_) {
        throw LayoutError(owner.place_, path_.empty()
                                            ? "a component here lacks a part that it needs"
                                            : "a component here needs a child \"" + path_ +
                                                  "\", which is missing or of another kind");
    }
}
