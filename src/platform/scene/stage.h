#pragma once

#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Holds the root of every scene, and runs the hooks of all components once a frame.
///
/// Scenes are only ever added, so a root stays until it is destroyed itself.
class Stage {
public:
    Stage() = delete;

    /// A new root that outlives every scene.
    template <typename T = SceneObject>
    static Ref<T> createObject(std::string name) {
        Ref<T> object = makeRef<T>();
        object->setName(std::move(name));
        addRoot(*object);
        return object;
    }
    /// A new root that carries one new component.
    template <typename T>
    static T& createWith(std::string name) {
        return createObject(std::move(name))->addComponent<T>();
    }
    static void addRoot(SceneObject& object);
    static const std::vector<Ref<SceneObject>>& roots();
    /// The first root of that name, or null.
    static SceneObject* findRoot(std::string_view name);

    /// First frames, then updates, then routines.
    static void update();
    /// Late updates, then `endFrame`, so that what is drawn has had its first frame.
    static void lateUpdate();
    /// Carries out what was destroyed, and runs the first frames that are still due.
    static void endFrame();
    static void setPaused(bool paused);
    /// Destroys everything now: when the game ends, and between tests.
    static void clear();

    /// Grows whenever something is added, moved in the tree, shown, hidden or given a depth.
    static uint64_t orderRevision();
    static void invalidateOrder();

private:
    friend class Component;
    friend class SceneObject;

    static void removeRoot(SceneObject& object);
    static void schedule(Component& component);
    static void planDestruction(SceneObject& object);
    static void planDestruction(Component& component);
    static bool runFirstFrames();
    static void destroyDoomed();
};
