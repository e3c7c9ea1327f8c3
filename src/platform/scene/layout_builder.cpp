/*
 * Builds the tree of scene objects and components that a `LayoutNode` describes, with makers
 * registered by tag and class name. `buildNode` recurses, noting objects, components and state
 * layouts only once their children are done, so those lists run from the leaves to the root.
 * `build` then finishes the tree in passes: `onBuilt`, first variants, child bindings, layout.
 * `createComponents` is a separate step for after `build`, when bindings are in place, and reaches
 * components below before those above. A fault on the way tears down the root and is thrown on.
 */
#include "platform/scene/layout_builder.h"

#include "platform/scene/layout_node.h"
#include "platform/scene/stage.h"
#include "platform/scene/state_layout.h"

#include <algorithm>
#include <map>

namespace {

template <class T>
std::map<std::string, Ref<T> (*)(), std::less<>>& makers() {
    // Local to the function, so the map exists by the first registration, even one made while
    // another source file's statics are initialised. Each `T` has its own map: a tag and a
    // component may share a name.
    static std::map<std::string, Ref<T> (*)(), std::less<>> byName;
    return byName;
}

template <class T>
Ref<T> make(std::string_view name) {
    const auto found = makers<T>().find(name);
    return found == makers<T>().end() || !found->second ? nullptr : found->second();
}

/// Of two classes with one name neither is made, or the order of linking would choose.
template <class T>
void addMaker(std::string_view name, Ref<T> (*maker)()) {
    const auto [entry, isNew] = makers<T>().emplace(name, maker);
    if (!isNew) {
        // The entry stays, with no maker, rather than being erased: a third class of that name
        // then finds it taken too.
        entry->second = nullptr;
    }
}

/// What an attribute goes back to when one variant changes it and the element does not give it.
const std::map<std::string_view, std::string_view> DEFAULTS = {
    {"x", "0"},         {"y", "0"},          {"width", "0"},     {"height", "0"},
    {"scale", "1"},     {"rotation", "0"},   {"alpha", "1"},     {"color", "white"},
    {"left", "none"},   {"right", "none"},   {"top", "none"},    {"bottom", "none"},
    {"image", ""},      {"text", ""},        {"raw", ""},        {"flip", "none"},
    {"grey", "false"},  {"enabled", "true"}, {"active", "true"}, {"value", "0"},
    {"pivot", "center"}};

struct PairedAttribute {
    std::string_view whole;
    std::string_view first;
    std::string_view second;
};
// Attributes that set two others at once: pos="3 7" stands for x="3" y="7".
constexpr PairedAttribute PAIRED[] = {{"pos", "x", "y"}, {"size", "width", "height"}};

// The value an attribute has outside any variant: its own, else one derived through a pair, else
// the default. Empty when none of these exists, as for a name missing from `DEFAULTS`.
std::optional<std::string> baseValue(const Attributes& attributes, std::string_view name) {
    if (const Attribute* own = attributes.find(name)) {
        return own->value;
    }
    for (const PairedAttribute& pair : PAIRED) {
        if (name == pair.whole) {
            // Both halves are in `DEFAULTS`, so neither can come back empty: with x="5" alone,
            // "pos" is "5 0".
            return *baseValue(attributes, pair.first) + " " + *baseValue(attributes, pair.second);
        }
        const Attribute* whole = attributes.find(pair.whole);
        if (whole && (name == pair.first || name == pair.second)) {
            const std::vector<Attribute> words = whole->words();
            // A single word serves both halves, as it does when a `Vec2` is parsed: size="20"
            // gives width 20 and height 20.
            return (name == pair.first ? words.front() : words.back()).value;
        }
    }
    const auto fallback = DEFAULTS.find(name);
    return fallback == DEFAULTS.end() ? std::nullopt : std::optional(std::string(fallback->second));
}

/// The value of the attribute `name` in one variant, given that `change` changes it in some.
Attribute valueInVariant(const LayoutNode& node, const std::string& variant,
                         const std::string& name, const Attribute& change) {
    // The last one counts, as that is the outermost use of a template.
    const auto own = std::ranges::find(node.variantChanges.rbegin(), node.variantChanges.rend(),
                                       variant + ":" + name, &Attribute::name);
    // The variant's own value wins. With "on:alpha" at 0.5 and no plain alpha, "on" gets 0.5,
    // while "off" falls through to the default 1.
    if (own != node.variantChanges.rend()) {
        return {name, own->value, own->place};
    }
    const std::optional<std::string> base = baseValue(node.attributes, name);
    if (!base) {
        change.fail("needs a plain " + name + " for the variant " + variant);
    }
    const Attribute* plain = node.attributes.find(name);
    // A value taken from a pair or a default has no line of its own, so a fault in it is reported
    // where the change is written.
    return {name, *base, plain ? plain->place : change.place};
}

} // namespace

void LayoutBuilder::registerElement(std::string_view tag, Ref<SceneObject> (*make)()) {
    addMaker(tag, make);
}

void LayoutBuilder::registerComponent(std::string_view name, Ref<Component> (*make)()) {
    addMaker(name, make);
}

Ref<SceneObject> LayoutBuilder::build(const LayoutNode& node, SceneObject* parent) {
    try {
        buildNode(node, parent);
        // The whole tree stands by now, so `onBuilt` can count on the object's children being
        // there.
        for (const Ref<SceneObject>& object : objects_) {
            object->onBuilt();
        }
        // Each element with variants starts in its first one. Inner elements come before outer
        // ones, so where both change the same thing the outer one has the last word.
        for (const StateLayout* states : stateLayouts_) {
            states->apply(states->variants_.front());
        }
        for (const Ref<Component>& component : components_) {
            component->bindChildren();
        }
        // Parents first. What is hidden gets its place too, as code may ask for it at once.
        for (auto object = objects_.rbegin(); object != objects_.rend(); ++object) {
            if (*object == root_ || !(*object)->isActive()) {
                (*object)->layOut();
            }
        }
        return root_;
    } catch (...) {
        // Null if not even the first object could be made. The components torn down here were
        // never created, so they get no `onDestroyed`.
        if (root_) {
            root_->tearDown();
        }
        throw;
    }
}

void LayoutBuilder::createComponents() const {
    for (const Ref<Component>& component : components_) {
        component->create();
    }
}

Ref<SceneObject> LayoutBuilder::createObject(const LayoutNode& node, SceneObject* parent) {
    const Attributes& attributes = node.attributes;
    const Ref<SceneObject> object = make<SceneObject>(node.tag);
    if (!object) {
        throw LayoutError(attributes.place(), "<" + node.tag + "> is no element or template");
    }
    // The first object made is the root. It is noted before it is attached or configured, so that
    // a fault in either still tears it down.
    if (!root_) {
        root_ = object;
    }
    const Attribute* name = attributes.find("name");
    // Looking for the name also marks it as read. Its place may differ from the element's, as each
    // attribute carries its own.
    object->place_ = name ? name->place : attributes.place();
    if (parent) {
        object->attachTo(parent->childHost());
    } else {
        Stage::addRoot(*object);
    }
    object->configure(attributes);
    return object;
}

void LayoutBuilder::buildNode(const LayoutNode& node, SceneObject* parent) {
    const Attributes& attributes = node.attributes;
    const Ref<SceneObject> object = createObject(node, parent);
    // Before the element's own variants are opened, so `visibleIn` can only name those of an
    // element around it.
    if (node.visibleIn) {
        addVisibility(*object, *node.visibleIn);
    }

    std::vector<Ref<Component>> components;
    const Attribute* variants = attributes.find("variants");
    if (variants) {
        const Ref<StateLayout> states = makeRef<StateLayout>();
        attach(*object, states, variants->place).configure(attributes);
        components.push_back(states);
        // Open from here until the children are built, so both this element's changes and
        // everything inside it can name its variants.
        openStateLayouts_.push_back(states.get());
    }
    for (const Attribute& type : node.components) {
        components.push_back(make<Component>(type.value));
        if (!components.back()) {
            type.fail("is not a registered component, or is registered twice");
        }
        attach(*object, components.back(), type.place).configure(attributes);
    }
    // After the object and all its components have read from the same set, but before
    // `addChanges`, whose lookups would mark plain attributes as read that nobody understood.
    attributes.rejectUnread();
    addChanges(*object, node);

    for (const LayoutNode& child : node.children) {
        buildNode(child, object.get());
    }
    if (variants) {
        // Moved over when the children are done, which leaves the innermost element still being
        // built at the back of the open ones.
        stateLayouts_.push_back(openStateLayouts_.back());
        openStateLayouts_.pop_back();
    }
    // After the children: a panel holding a title and a button is noted as title, button, panel,
    // which `build` walks backwards to lay out parents first.
    objects_.push_back(object);
    components_.insert(components_.end(), components.begin(), components.end());
}

Component& LayoutBuilder::attach(SceneObject& object, Ref<Component> component, LayoutPlace place) {
    // Set before anything else uses the component, as its constructor ran without an object and
    // `configure` may ask for it.
    component->sceneObject_ = &object;
    component->place_ = place;
    object.components_.push_back(component);
    return *component;
}

StateLayout& LayoutBuilder::ownerOfVariant(std::string_view variant,
                                           const Attribute& mention) const {
    // Innermost first, so a variant declared by a nearer element hides one of the same name
    // further out.
    for (auto states = openStateLayouts_.rbegin(); states != openStateLayouts_.rend(); ++states) {
        if ((*states)->hasVariant(variant)) {
            return **states;
        }
    }
    mention.fail("names a variant that no element around it declares");
}

void LayoutBuilder::addVisibility(SceneObject& object, const Attribute& visibleIn) const {
    const std::vector<Attribute> names = visibleIn.words();
    if (names.empty()) {
        // An empty list leaves the object's visibility to no variant at all, instead of hiding it
        // in every one.
        return;
    }
    StateLayout& states = ownerOfVariant(names.front().value, names.front());
    for (const Attribute& name : names) {
        if (!states.hasVariant(name.value)) {
            name.fail("is not a variant of the same element as " + names.front().value);
        }
    }
    // Every variant lists the object one way or the other, so none leaves it as the variant before
    // did. With variants a, b and c, "a c" shows it in a and c and hides it in b.
    for (StateLayout::Variant& variant : states.variants_) {
        const bool shown = std::ranges::find(names, variant.id, &Attribute::value) != names.end();
        (shown ? variant.visibleNodes : variant.hideNodes).push_back(&object);
    }
}

void LayoutBuilder::addChanges(SceneObject& object, const LayoutNode& node) const {
    for (const Attribute& change : node.variantChanges) {
        const size_t colon = change.name.find(':');
        const std::string name = change.name.substr(colon + 1);
        // One change gives all variants of that element a value, or leaving the changed variant
        // would not undo it. With x="10" and "on:x" at 40, "on" sets x to 40 and "off" sets it
        // back to 10.
        for (auto& variant : ownerOfVariant(change.name.substr(0, colon), change).variants_) {
            // An object's changes are added in one run, so comparing with the last entry is enough
            // to gather them into one per variant.
            if (variant.changes.empty() || variant.changes.back().node != &object) {
                variant.changes.push_back({&object, Attributes(change.place)});
            }
            // When two variants change the same attribute, this runs twice for each; `set`
            // replaces the first result with an equal one.
            variant.changes.back().attributes.set(valueInVariant(node, variant.id, name, change));
        }
    }
}
