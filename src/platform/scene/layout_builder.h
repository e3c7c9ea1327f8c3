#pragma once

#include "platform/base/object.h"
#include "platform/scene/attributes.h"

#include <string_view>
#include <vector>

class Component;
class SceneObject;
class StateLayout;
struct LayoutNode;

/// Makes the objects and components of one layout.
class LayoutBuilder {
public:
    static void registerElement(std::string_view tag, Ref<SceneObject> (*make)());
    static void registerComponent(std::string_view name, Ref<Component> (*make)());

    /// Builds, configures and binds everything under `parent`, or on the stage when that is null.
    /// When it throws, nothing of the layout is left.
    Ref<SceneObject> build(const LayoutNode& node, SceneObject* parent);
    /// Brings the components to life, children first.
    void createComponents() const;

private:
    Ref<SceneObject> createObject(const LayoutNode& node, SceneObject* parent);
    void buildNode(const LayoutNode& node, SceneObject* parent);
    Component& attach(SceneObject& object, Ref<Component> component, LayoutPlace place);
    StateLayout& ownerOfVariant(std::string_view variant, const Attribute& mention) const;
    void addVisibility(SceneObject& object, const Attribute& visibleIn) const;
    void addChanges(SceneObject& object, const LayoutNode& node) const;

    Ref<SceneObject> root_;
    /// These three lists have children before their parents.
    std::vector<Ref<SceneObject>> objects_;
    std::vector<Ref<Component>> components_;
    std::vector<StateLayout*> stateLayouts_;
    /// Those around the node being built, outermost first.
    std::vector<StateLayout*> openStateLayouts_;
};
