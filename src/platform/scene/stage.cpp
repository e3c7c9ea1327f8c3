/*
 * Keeps the roots of the scene and drives the components that asked for frames. A frame calls
 * update and then lateUpdate, which ends in endFrame. Destruction is queued during the frame and
 * carried out there, so hooks can destroy objects while lists are being walked. All of it works on
 * one shared state, without locks.
 */
#include "platform/scene/stage.h"

#include "platform/scene/component.h"

namespace {

struct StageState {
    std::vector<Ref<SceneObject>> roots;
    /// The components that have something to do each frame, in the order they came to.
    std::vector<Ref<Component>> scheduled;
    std::vector<Ref<SceneObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    uint64_t orderRevision = 1;
};

/// Never destroyed, because statics may still reach for the stage at exit.
StageState& state() {
    static auto* instance = new StageState();
    return *instance;
}

/// By index, because a hook may schedule more components.
template <class F>
void forEachScheduled(F visit) {
    for (size_t i = 0; i < state().scheduled.size(); ++i) {
        visit(*state().scheduled[i]);
    }
}

} // namespace

// detach comes first, so adding a root again moves it to the end instead of listing it twice.
// isStageRoot_ must be set before refreshActivity, which reads it for an object without a parent.
void Stage::addRoot(SceneObject& object) {
    object.detach();
    object.isStageRoot_ = true;
    state().roots.push_back(&object);
    object.invalidateTransform();
    object.refreshActivity();
    object.noteLayoutChange();
}

void Stage::removeRoot(SceneObject& object) {
    std::erase(state().roots, &object);
}

const std::vector<Ref<SceneObject>>& Stage::roots() {
    return state().roots;
}

SceneObject* Stage::findRoot(std::string_view name) {
    for (const Ref<SceneObject>& root : roots()) {
        if (root->name() == name) {
            return root.get();
        }
    }
    return nullptr;
}

void Stage::update() {
    runFirstFrames();
    forEachScheduled([](Component& component) { component.runUpdate(); });
    forEachScheduled([](Component& component) { component.routines_.step(); });
}

void Stage::lateUpdate() {
    forEachScheduled([](Component& component) { component.runLateUpdate(); });
    endFrame();
}

// A first frame may destroy something, and a teardown may schedule a component whose first frame
// is due, so the two alternate until a round runs no first frame.
void Stage::endFrame() {
    do {
        destroyDoomed();
    } while (runFirstFrames());
    std::erase_if(state().scheduled, [](const Ref<Component>& component) {
        // The flag is kept equal to being on the list; otherwise schedule would refuse a component
        // that was dropped here and needs frames again.
        component->isScheduled_ = component->needsFrames();
        return !component->isScheduled_;
    });
}

// The components are collected before any hook runs, because a hook may change the roots or the
// tree.
void Stage::setPaused(bool paused) {
    std::vector<Ref<Component>> components;
    for (const Ref<SceneObject>& root : roots()) {
        for (const SceneObject* object : root->subtree(false)) {
            components.insert(components.end(), object->components_.begin(),
                              object->components_.end());
        }
    }
    for (const Ref<Component>& component : components) {
        component->runPause(paused);
    }
}

void Stage::clear() {
    // Scenes go before the long-lived objects that they may still call on.
    while (!roots().empty()) {
        roots().back()->tearDown();
    }
    endFrame();
}

uint64_t Stage::orderRevision() {
    return state().orderRevision;
}

void Stage::invalidateOrder() {
    ++state().orderRevision;
}

void Stage::schedule(Component& component) {
    if (!std::exchange(component.isScheduled_, true)) {
        state().scheduled.push_back(&component);
    }
}

void Stage::planDestruction(SceneObject& object) {
    state().doomedObjects.push_back(&object);
}

void Stage::planDestruction(Component& component) {
    state().doomedComponents.push_back(&component);
}

bool Stage::runFirstFrames() {
    bool ranAny = false;
    // `|=` does not short-circuit, so every scheduled component gets its call even after one has
    // answered true.
    forEachScheduled([&](Component& component) { ranAny |= component.runFirstFrame(); });
    return ranAny;
}

// Each list is swapped for an empty one before it is walked. What a teardown dooms lands in the
// new list and is handled in the next round, while the old list keeps its objects alive until its
// walk ends.
void Stage::destroyDoomed() {
    while (!state().doomedObjects.empty() || !state().doomedComponents.empty()) {
        for (const Ref<Component>& component : std::exchange(state().doomedComponents, {})) {
            component->tearDown();
        }
        for (const Ref<SceneObject>& object : std::exchange(state().doomedObjects, {})) {
            object->tearDown();
        }
    }
}
