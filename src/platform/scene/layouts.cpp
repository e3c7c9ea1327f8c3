#include "platform/scene/layouts.h"

#include "platform/base/main_loop.h"
#include "platform/base/strings.h"
#include "platform/scene/component.h"
#include "platform/scene/layout_builder.h"
#include "platform/scene/layout_library.h"
#include "platform/scene/layout_node.h"

#include <map>
#include <unordered_map>

namespace {

const LayoutElement* findElement(std::string_view name, std::string_view fromFile) {
    if (const size_t hash = name.find('#'); hash != std::string_view::npos) {
        return LayoutLibrary::findTemplate(name.substr(hash + 1), name.substr(0, hash));
    }
    const LayoutElement* definition = LayoutLibrary::findTemplate(name, fromFile);
    return definition ? definition : LayoutLibrary::findRoot(name);
}

/// What an element expanded to, and how many loading screens have passed since anything built it
/// or held it.
struct Expansion {
    Shared<const LayoutNode> node;
    int scenesUnused = 0;
};

/// A scene that a play comes back to, such as the map, and the pop-ups and templates it builds, are
/// kept expanded over this many scenes in between. Expanding the map again costs a few
/// milliseconds of the frame that builds it.
constexpr int SCENES_KEPT_UNUSED = 3;

/// What each element expands to, for as long as something may build it again: a template that a
/// component holds, a layout being built, or one built in the last few scenes. The others go at
/// `letGoOfUnused`.
std::map<const LayoutElement*, Expansion>& expansions() {
    static std::map<const LayoutElement*, Expansion> expanded;
    return expanded;
}

Shared<const LayoutNode> expandedNodeOf(const LayoutElement& element) {
    auto& expanded = expansions();
    auto known = expanded.find(&element);
    if (known == expanded.end()) {
        known = expanded
                    .emplace(&element,
                             Expansion{Shared<const LayoutNode>::make(LayoutNode::expand(element))})
                    .first;
    }
    known->second.scenesUnused = 0;
    return known->second.node;
}

/// Cells and list rows are built from a template by name many times a second, and the search
/// through the shared files would cost more than the building.
Shared<const LayoutNode> nodeOf(std::string_view name, LayoutPlace from) {
    static std::unordered_map<std::string, const LayoutElement*> found;
    static std::string key;
    key.assign(from.file).append("\n").append(name);
    const auto known = found.find(key);
    if (known != found.end()) {
        return expandedNodeOf(*known->second);
    }
    const LayoutElement* element = findElement(name, from.file);
    if (!element) {
        throw LayoutError(from, "there is no layout or template \"" + std::string(name) + "\"");
    }
    found.emplace(key, element);
    return expandedNodeOf(*element);
}

std::string sceneKey(std::string_view name) {
    return Strings::toLower(Strings::replaceAll(name.substr(name.rfind('/') + 1), "_", ""));
}

/// The layout files by the scene name that finds them, each in the order of the files. A pop-up is
/// opened by its scene's name, and working out every file's name again for each would cost more
/// than finding its layout.
const std::map<std::string, std::vector<std::string>, std::less<>>& filesByKey() {
    static const auto* files = [] {
        auto* byKey = new std::map<std::string, std::vector<std::string>, std::less<>>();
        for (const std::string& file : LayoutLibrary::fileNames()) {
            (*byKey)[sceneKey(file)].push_back(file);
        }
        return byKey;
    }();
    return *files;
}

std::vector<std::string> filesOfScene(std::string_view name) {
    if (LayoutLibrary::hasFile(name)) {
        return {std::string(name)};
    }
    if (name.find('/') != std::string_view::npos) {
        return {};
    }
    const auto found = filesByKey().find(sceneKey(name));
    return found == filesByKey().end() ? std::vector<std::string>() : found->second;
}

} // namespace

LayoutTemplate::LayoutTemplate(std::string_view name, LayoutPlace from)
    : node_(nodeOf(name, from)) {}

void* LayoutTemplate::build(SceneObject* parent, SceneObject::Cast cast) const {
    if (!node_) {
        throw std::logic_error("There is no template to build");
    }
    // Its own hold, should what it builds replace the template that holds it.
    const Shared<const LayoutNode> node = node_;
    LayoutBuilder builder;
    const Ref<SceneObject> root = builder.build(*node, parent);
    void* wanted = root->match(cast);
    if (!wanted) {
        root->destroy();
        throw LayoutError(node->attributes.place(), "its root is not what the code asks for");
    }
    builder.createComponents();
    return wanted;
}

void parseAttribute(const Attribute& attribute, LayoutTemplate& layoutTemplate) {
    layoutTemplate = attribute.value.empty() ? LayoutTemplate()
                                             : LayoutTemplate(attribute.value, attribute.place);
}

namespace Layouts {

Ref<SceneObject> loadScene(std::string_view name) {
    const std::vector<std::string> files = filesOfScene(name);
    if (files.size() != 1) {
        throw LayoutError({}, "The scene \"" + std::string(name) + "\" has " +
                                  (files.empty() ? "no layout" : "several layouts"));
    }
    const Shared<const LayoutNode> node = nodeOf(files.front(), {});
    LayoutBuilder builder;
    const Ref<SceneObject> root = builder.build(*node, nullptr);
    if (root->name().empty()) {
        root->setName(std::string(name.substr(name.rfind('/') + 1)));
    }
    builder.createComponents();
    return root;
}

Task<Ref<SceneObject>> loadSceneAsync(std::string name) {
    co_await nextFrame();
    co_return loadScene(name);
}

bool hasScene(std::string_view name) {
    return !filesOfScene(name).empty();
}

Color color(std::string_view name) {
    Color color;
    parseAttribute({"color", std::string(name), {}}, color);
    return color;
}

std::vector<std::string> allTemplates() {
    std::vector<std::string> names;
    for (const std::string& file : LayoutLibrary::fileNames()) {
        if (LayoutLibrary::findRoot(file)) {
            names.push_back(file);
        }
        for (const std::string& name : LayoutLibrary::templateNames(file)) {
            names.push_back(file + "#" + name);
        }
    }
    return names;
}

Ref<SceneObject> preview(std::string_view name) {
    return LayoutBuilder().build(*nodeOf(name, {}), nullptr);
}

void letGoOfUnused() {
    auto& expanded = expansions();
    for (auto entry = expanded.begin(); entry != expanded.end();) {
        Expansion& expansion = entry->second;
        if (expansion.node.holders() > 1) {
            expansion.scenesUnused = 0;
        } else if (++expansion.scenesUnused > SCENES_KEPT_UNUSED) {
            entry = expanded.erase(entry);
            continue;
        }
        ++entry;
    }
}

void define(std::string name, std::string xml) {
    LayoutLibrary::define(std::move(name), std::move(xml));
}

bool registerElement(std::string_view tag, Ref<SceneObject> (*make)()) {
    LayoutBuilder::registerElement(tag, make);
    return true;
}

bool registerComponent(std::string_view name, Ref<Component> (*make)()) {
    LayoutBuilder::registerComponent(name, make);
    return true;
}

} // namespace Layouts
