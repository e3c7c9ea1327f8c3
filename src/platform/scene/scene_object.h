#pragma once

#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/scene/attributes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Component;
class Widget;

/// A node of the scene: a name, a place in the tree, a transform, and components that act on it.
///
/// Widgets derive from it. Wherever it is searched for a `T`, that may be a class of scene object,
/// a component, or an interface that a component implements.
class SceneObject : public Object {
public:
    SceneObject();
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The names from the root down, joined by '/'. Objects without a name are left out.
    std::string path() const;
    /// Where a layout declared it.
    LayoutPlace place() const { return place_; }

    /// Null for a root of the stage.
    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    /// Copy the list before a loop that adds or moves children.
    const std::vector<Ref<SceneObject>>& children() const { return children_; }
    /// Whether `other` is this object or lies below it.
    bool contains(const SceneObject& other) const;

    /// Makes a last child: `addChild<SpriteWidget>("spark")`.
    template <typename T = SceneObject>
    Ref<T> addChild(std::string name = {}) {
        Ref<T> child = makeRef<T>();
        child->setName(std::move(name));
        child->attachTo(childHost());
        return child;
    }
    /// Becomes the last child of `parent`, staying where it is on the screen.
    void setParent(SceneObject& parent);
    /// Becomes the last child of `parent`, keeping its local transform.
    void attachTo(SceneObject& parent);
    /// Where children belong: the object itself, or the content of a scroll view.
    virtual SceneObject& childHost() { return *this; }
    int siblingIndex() const;
    void setSiblingIndex(int index);

    /// Its own switch; `isActiveInTree` also asks those above it.
    bool isActive() const { return active_; }
    void setActive(bool active);
    bool isActiveInTree() const { return activeInTree_; }

    /// Destroys it and everything below it when the frame ends.
    void destroy();
    void destroyChildren();
    /// From the end of the frame in which it was destroyed.
    bool isGone() const final { return destroyed_; }
    /// From the call of `destroy`.
    bool isDoomed() const { return doomed_; }

    Vec2 position() const { return position_; }
    void setPosition(Vec2 position);
    void setX(float x) { setPosition({x, position_.y}); }
    void setY(float y) { setPosition({position_.x, y}); }
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 scale);
    void setScale(float scale) { setScale({scale, scale}); }
    /// In degrees, counter-clockwise; never wrapped.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);

    /// World units are those of the reference screen, from its centre.
    const Affine& worldTransform() const;
    Vec2 worldPosition() const { return toWorld({}); }
    void setWorldPosition(Vec2 position);
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;
    /// From its own space to that of another object.
    Affine transformTo(const SceneObject& space) const;
    /// Its alpha times that of everything above it.
    float worldAlpha() const;

    const std::vector<Ref<Component>>& components() const { return components_; }
    /// Attaches a new component, which hears `onCreated` before this returns.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        Ref<T> component = makeRef<T>(std::forward<Args>(args)...);
        adopt(*component);
        return *component;
    }
    template <typename T>
    T& getOrAddComponent() {
        T* existing = component<T>();
        return existing ? *existing : addComponent<T>();
    }

    /// This object as a `T`, or its first component that is one; null when there is neither.
    template <typename T>
    T* component() {
        return static_cast<T*>(match(&castTo<T>));
    }
    /// The nearest descendant of that name ("title", "card/title") that is or has a `T`, or null.
    template <typename T = SceneObject>
    T* find(std::string_view path) {
        return static_cast<T*>(search(path, &castTo<T>));
    }
    /// Like `find`, but throws a `LayoutError` when there is none.
    template <typename T = SceneObject>
    T& get(std::string_view path) {
        T* found = find<T>(path);
        return found ? *found : (failToFind(path), *found);
    }
    /// The nearest `T` on or below this object, active or not.
    template <typename T>
    T* findInChildren() {
        return find<T>({});
    }
    /// The nearest `T` on or above this object.
    template <typename T>
    T* findInParents() {
        T* found = component<T>();
        return found || !parent_ ? found : parent_->findInParents<T>();
    }
    /// Every `T` on or below this object, in tree order.
    template <typename T>
    std::vector<T*> findAll(bool includeInactive = false) {
        std::vector<T*> all;
        for (SceneObject* object : subtree(includeInactive)) {
            if (T* found = object->component<T>()) {
                all.push_back(found);
            }
        }
        return all;
    }

    /// Applies the attributes that are present. A variant calls it again with those it changes.
    virtual void configure(const Attributes& attributes);
    /// Brings anchors and tables on and below it up to date now. Each frame does this for what has
    /// changed.
    virtual void layOut();
    /// Lays out, on and below it, only what changed since it was last laid out and what depends on
    /// that; the frame does this. What moves, resizes, turns on or off, comes or goes notes itself.
    void layOutChanges();
    /// Its layout and that of everything below it are worked out again at the next pass, together
    /// with that of each table or scroll view that measures the room it takes.
    void noteLayoutChange() { noteLayoutChange(LayoutReach::Room); }
    /// Whether anything on or below it has changed since the frame last laid it out.
    bool hasLayoutChanges() const { return layoutIsStale_ || staleLayoutBelow_; }
    /// How many objects have been laid out since the process began.
    static std::int64_t laidOutCount();
    virtual Widget* asWidget() { return nullptr; }

    /// A `dynamic_cast` that can be passed to code which does not know the type.
    using Cast = void* (*)(Object&);
    template <typename T>
    static void* castTo(Object& object) {
        return dynamic_cast<T*>(&object);
    }

protected:
    /// What a change of its layout alters beyond itself and what lies below it.
    enum class LayoutReach {
        /// Nothing: it is laid out again where it stands.
        Within,
        /// Where it lies in its parent, as when it moves or turns.
        Place,
        /// The room it takes: its size, scale, pivot, anchors, order or presence.
        Room,
    };
    void noteLayoutChange(LayoutReach reach);

    /// From its own space to its parent's.
    virtual Affine localTransform() const;
    void invalidateTransform();
    /// Whether its layout reads the room that its children take, as a table measures them. It is
    /// then laid out again whenever that changes, but not when a child only moves within it.
    virtual bool layoutReadsChildren() const { return false; }
    /// Whether the room it takes is that of its children, as for an object without a size of its
    /// own, so that an ancestor which measures it measures what lies below it.
    virtual bool roomFollowsChildren() const { return true; }
    /// `setParent` is about to take it from its parent.
    virtual void onLeavingParent() {}
    /// A layout has configured it and made its children.
    virtual void onBuilt() {}
    /// Lets go of whatever could keep other objects alive.
    virtual void onDestroyed() {}

private:
    friend class ChildBinding;
    friend class Component;
    friend class LayoutBuilder;
    friend class LayoutTemplate;
    friend class Stage;

    void adopt(Component& component);
    void* match(Cast cast);
    void* search(std::string_view path, Cast cast, std::string_view onlyFile = {});
    [[noreturn]] void failToFind(std::string_view path) const;
    std::vector<SceneObject*> subtree(bool includeInactive);
    void detach();
    void refreshActivity();
    /// One of its children changed its layout with that reach.
    void noteChangeBelow(LayoutReach reach);
    void tearDown();

    std::string name_;
    LayoutPlace place_;
    SceneObject* parent_ = nullptr;
    std::vector<Ref<SceneObject>> children_;
    std::vector<Ref<Component>> components_;
    Vec2 position_;
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    float alpha_ = 1;
    mutable Affine worldTransform_;
    mutable float worldAlpha_ = 1;
    mutable bool worldIsStale_ = true;
    bool active_ = true;
    bool activeInTree_ = false;
    bool isStageRoot_ = false;
    bool doomed_ = false;
    bool destroyed_ = false;
    /// Its layout, with everything's below it, waits to be worked out again.
    bool layoutIsStale_ = true;
    /// Something below it waits to be laid out.
    bool staleLayoutBelow_ = false;
};
