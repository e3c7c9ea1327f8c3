#pragma once

#include "platform/base/object.h"
#include "platform/base/shared.h"
#include "platform/base/task.h"
#include "platform/scene/scene_object.h"

#include <string>
#include <string_view>
#include <vector>

class Component;
struct LayoutNode;

/// Something that can be built many times: a whole layout or a `<template>` (docs/layouts.md).
class LayoutTemplate {
public:
    /// No template.
    LayoutTemplate() = default;
    /// A layout ("sales/icon"), a shared template ("card"), a template of the file that `from`
    /// lies in ("row") or of another ("shop/store#row"). Throws a `LayoutError` when there is none.
    explicit LayoutTemplate(std::string_view name, LayoutPlace from = {});

    explicit operator bool() const { return static_cast<bool>(node_); }
    bool operator==(const LayoutTemplate&) const = default;

    /// Builds it as the last child of `parent`, and answers the `T` on its root.
    template <typename T = SceneObject>
    Ref<T> create(SceneObject& parent) const {
        return Ref<T>(static_cast<T*>(build(&parent, &SceneObject::castTo<T>)));
    }
    /// Builds it as a root of the stage.
    template <typename T = SceneObject>
    Ref<T> createRoot() const {
        return Ref<T>(static_cast<T*>(build(nullptr, &SceneObject::castTo<T>)));
    }

private:
    void* build(SceneObject* parent, SceneObject::Cast cast) const;

    Shared<const LayoutNode> node_;
};

void parseAttribute(const Attribute& attribute, LayoutTemplate& layoutTemplate);

/// The layout files, each read once, and what their elements and `with` attributes stand for.
namespace Layouts {

/// Adds a scene to the stage beside those already there. `name` is a layout ("dev/gallery") or the
/// name of a file in any folder, without regard to case and underscores: "StorePopUp" finds
/// store_pop_up.xml. The root takes that name unless it has one.
Ref<SceneObject> loadScene(std::string_view name);
/// The same in the next frame.
Task<Ref<SceneObject>> loadSceneAsync(std::string name);
bool hasScene(std::string_view name);

/// A named colour of the shared layouts, for the rare colour that code has to choose.
Color color(std::string_view name);

/// Every layout and template, in the form that `LayoutTemplate` takes.
std::vector<std::string> allTemplates();
/// Builds one on the stage with its components configured and bound, but never created, so that
/// it can be checked and looked at without the game around it.
Ref<SceneObject> preview(std::string_view name);
/// Adds a layout that is no file.
void define(std::string name, std::string xml);
/// Lets go of what the layouts that nothing can build again expanded to: those of a scene that has
/// gone, and of the pop-ups and templates that it built, once a few more scenes have come and gone
/// without building them. The files stay read, and what is built again is expanded again. Without
/// it, a long play would keep every scene, pop-up and template that it ever met.
void letGoOfUnused();

bool registerElement(std::string_view tag, Ref<SceneObject> (*make)());
bool registerComponent(std::string_view name, Ref<Component> (*make)());

} // namespace Layouts

/// Makes `<tag>` in layouts build that class of scene object.
#define REGISTER_ELEMENT(Type, tag)                                                                \
    [[maybe_unused]] static const bool registered##Type =                                          \
        Layouts::registerElement(tag, []() -> Ref<SceneObject> { return makeRef<Type>(); })
