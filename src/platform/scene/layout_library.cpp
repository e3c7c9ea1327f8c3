/*
 * Finds layout roots, templates, styles and colors by name, parsing a file when something first
 * asks for it. `findFile` gets the text, `XmlReader` turns it into elements, and `sortElements`
 * splits those into a `LayoutFile`, which the process-wide `Library` keeps. A definition is sought
 * in the asking file, then in an index over the shared files that the first miss builds. Callers
 * get pointers into these maps, so a parsed entry must not be replaced or erased.
 */
#include "platform/scene/layout_library.h"

#include "platform/device/resources.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {

// A path loses this prefix and the extension to become a name: "layouts/board/map.xml" is known as
// "board/map". `findFile` puts them back.
constexpr std::string_view FOLDER = "layouts/";
constexpr std::string_view EXTENSION = ".xml";
constexpr std::string_view SHARED_FOLDER = "shared/";

// `std::less<>` allows a search by `std::string_view` without making a string. Adding entries
// moves no others, which the pointers handed out rely on.
template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct LayoutFile {
    std::optional<LayoutElement> root;
    ByName<LayoutElement> templates;
    ByName<LayoutElement> styles;
    ByName<LayoutElement> colors;
};

struct SharedDefinitions {
    ByName<const LayoutElement*> templates;
    ByName<const LayoutElement*> styles;
    ByName<const LayoutElement*> colors;
};

struct Source {
    /// Only for a layout that is no file.
    std::optional<std::string> xml;
    // Empty until `findFile` first needs the file, and still empty after a failed parse.
    std::optional<LayoutFile> parsed;
};

/// Turns the text of one file into elements that know their lines.
class XmlReader {
public:
    // Line ends are noted before parsing, because parsing in place overwrites parts of the buffer.
    // `file` is kept as a view that goes into the places, so it has to outlive the elements, not
    // just the reader.
    XmlReader(std::string_view file, std::string xml) : file_(file), buffer_(std::move(xml)) {
        for (size_t i = 0; i < buffer_.size(); ++i) {
            if (buffer_[i] == '\n') {
                lineEnds_.push_back(static_cast<ptrdiff_t>(i));
            }
        }
    }

    LayoutElement read() {
        // Parsed in place, so that the address of a name tells where it stood.
        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer_inplace(buffer_.data(), buffer_.size());
        if (!result) {
            throw LayoutError(placeAt(result.offset), result.description());
        }
        if (const pugi::xml_node second = document.first_child().next_sibling()) {
            throw LayoutError(placeAt(second.offset_debug()), "a file has only one root");
        }
        return convert(document.first_child());
    }

private:
    LayoutPlace placeAt(ptrdiff_t offset) const {
        const auto linesBefore = std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin();
        return {file_, static_cast<int>(linesBefore) + 1};
    }

    LayoutElement convert(pugi::xml_node node) const {
        const LayoutPlace place = placeAt(node.offset_debug());
        if (node.type() != pugi::node_element) {
            throw LayoutError(place, "text belongs in an attribute");
        }
        LayoutElement element{node.name(), Attributes(place), {}};
        for (const pugi::xml_attribute given : node.attributes()) {
            Attribute attribute{given.name(), given.value(),
                                placeAt(given.name() - buffer_.data())};
            // pugixml accepts a repeated attribute and lists both, so it has to be caught here.
            if (element.attributes.has(attribute.name)) {
                attribute.fail("is given twice");
            }
            element.attributes.set(std::move(attribute));
        }
        for (const pugi::xml_node child : node.children()) {
            element.children.push_back(convert(child));
        }
        return element;
    }

    std::string_view file_;
    std::string buffer_;
    std::vector<ptrdiff_t> lineEnds_;
};

void addDefinition(ByName<LayoutElement>& definitions, LayoutElement element) {
    // Taken out so that it does not become a parameter of a template or an attribute that a style
    // hands on. The copy also serves the error below, when `element` has been moved.
    const std::optional<Attribute> name = element.attributes.take("name");
    if (!name) {
        throw LayoutError(element.attributes.place(), "<" + element.tag + "> needs a name");
    }
    if (!definitions.emplace(name->value, std::move(element)).second) {
        name->fail("is defined twice");
    }
}

LayoutFile sortElements(LayoutElement top) {
    LayoutFile file;
    if (top.tag != "layout") {
        file.root = std::move(top);
        return file;
    }
    for (LayoutElement& element : top.children) {
        const LayoutPlace place = element.attributes.place();
        // Definitions may stand before or after the root. An element with another tag is taken as
        // the root, and a second such element fails.
        if (element.tag == "template") {
            // Expansion takes `children.front()` unchecked and relies on this.
            if (element.children.size() != 1) {
                throw LayoutError(place, "a template holds exactly one element");
            }
            addDefinition(file.templates, std::move(element));
        } else if (element.tag == "style") {
            addDefinition(file.styles, std::move(element));
        } else if (element.tag == "color") {
            addDefinition(file.colors, std::move(element));
        } else if (file.root) {
            throw LayoutError(place, "a layout holds only one element beside its definitions");
        } else {
            file.root = std::move(element);
        }
    }
    return file;
}

struct Library {
    Library() {
        for (std::string_view path : Resources::list("layouts", EXTENSION)) {
            path.remove_prefix(FOLDER.size());
            path.remove_suffix(EXTENSION.size());
            names.emplace_back(path);
            sources[names.back()] = {};
        }
    }

    std::vector<std::string> names;
    ByName<Source> sources;
    /// The definitions of the shared files by name, each the first file's that has it, as a
    /// search through them in order finds them. Made at the first search, since nearly every
    /// element that a layout expands asks for a template and a style of its tag that no file
    /// defines, and made again should a shared layout be added.
    std::optional<SharedDefinitions> shared;
};

/// Never destroyed, because every `LayoutPlace` points into it.
Library& library() {
    static auto* instance = new Library();
    return *instance;
}

// Gives null for an unknown name. Should the reader throw, nothing is stored, and the next call
// parses again.
const LayoutFile* findFile(std::string_view wanted) {
    const auto found = library().sources.find(wanted);
    if (found == library().sources.end()) {
        return nullptr;
    }
    // `name` is the key in the map and lives as long as the library. The places must refer to it
    // and not to `wanted`, which may be gone after the call.
    auto& [name, source] = *found;
    if (!source.parsed) {
        const std::optional<std::string> xml =
            source.xml ? source.xml
                       : Resources::readText(fmt::format("{}{}{}", FOLDER, name, EXTENSION));
        // A text that could not be read becomes an empty one, which the reader rejects for having
        // no root element.
        source.parsed = sortElements(XmlReader(name, xml.value_or("")).read());
    }
    return &*source.parsed;
}

using Definitions = ByName<LayoutElement> LayoutFile::*;
using SharedIndex = ByName<const LayoutElement*> SharedDefinitions::*;

constexpr std::pair<Definitions, SharedIndex> KINDS[] = {
    {&LayoutFile::templates, &SharedDefinitions::templates},
    {&LayoutFile::styles, &SharedDefinitions::styles},
    {&LayoutFile::colors, &SharedDefinitions::colors}};

const SharedDefinitions& sharedDefinitions() {
    std::optional<SharedDefinitions>& shared = library().shared;
    if (shared) {
        return *shared;
    }
    // Filled apart and stored at the end, so that a file that fails to parse leaves no half-made
    // index.
    SharedDefinitions definitions;
    const ByName<Source>& sources = library().sources;
    // Names are sorted, so those with the prefix stand together: among "popup", "shared/a",
    // "shared/b" and "title" the loop runs from "shared/a" up to "title". `emplace` keeps an
    // existing entry, so a name defined in both comes from "shared/a".
    for (auto file = sources.lower_bound(SHARED_FOLDER);
         file != sources.end() && file->first.starts_with(SHARED_FOLDER); ++file) {
        const LayoutFile* parsed = findFile(file->first);
        for (const auto& [kind, index] : KINDS) {
            for (const auto& [name, element] : parsed->*kind) {
                (definitions.*index).emplace(name, &element);
            }
        }
    }
    return shared.emplace(std::move(definitions));
}

const LayoutElement* findIn(std::string_view fileName, Definitions kind, std::string_view name) {
    const LayoutFile* file = findFile(fileName);
    if (!file) {
        return nullptr;
    }
    const auto found = (file->*kind).find(name);
    return found == (file->*kind).end() ? nullptr : &found->second;
}

// A file's own definition hides a shared one of the same name. An unknown `fromFile` is no error;
// the search goes on to the shared ones.
const LayoutElement* findDefinition(Definitions kind, SharedIndex sharedKind, std::string_view name,
                                    std::string_view fromFile) {
    if (const LayoutElement* own = findIn(fromFile, kind, name)) {
        return own;
    }
    const ByName<const LayoutElement*>& shared = sharedDefinitions().*sharedKind;
    const auto found = shared.find(name);
    return found == shared.end() ? nullptr : found->second;
}

} // namespace

namespace LayoutLibrary {

const std::vector<std::string>& fileNames() {
    return library().names;
}

// Also knows the layouts given to `define`, which `fileNames` does not list.
bool hasFile(std::string_view file) {
    return library().sources.contains(file);
}

void define(std::string file, std::string xml) {
    // The index may lack what the new file defines. Dropping it loses no element, as it holds just
    // pointers.
    if (file.starts_with(SHARED_FOLDER)) {
        library().shared.reset();
    }
    // A name that is there keeps its source, so elements found in it earlier stay valid.
    library().sources.try_emplace(std::move(file), Source{std::move(xml), {}});
}

const LayoutElement* findRoot(std::string_view file) {
    const LayoutFile* found = findFile(file);
    return found && found->root ? &*found->root : nullptr;
}

std::vector<std::string> templateNames(std::string_view file) {
    std::vector<std::string> names;
    // Expects a name that `hasFile` knows. The templates come sorted by name.
    for (const auto& [name, element] : findFile(file)->templates) {
        names.push_back(name);
    }
    return names;
}

const LayoutElement* findTemplate(std::string_view name, std::string_view fromFile) {
    return findDefinition(&LayoutFile::templates, &SharedDefinitions::templates, name, fromFile);
}

const LayoutElement* findStyle(std::string_view name, std::string_view fromFile) {
    return findDefinition(&LayoutFile::styles, &SharedDefinitions::styles, name, fromFile);
}

std::optional<Color> findColor(std::string_view name, std::string_view fromFile) {
    // A definition hides a built-in color of the same name, even when it has no `value` and the
    // empty text is parsed instead.
    if (const LayoutElement* color =
            findDefinition(&LayoutFile::colors, &SharedDefinitions::colors, name, fromFile)) {
        return Color::parse(color->attributes.get<std::string>("value").value_or(""));
    }
    static const ByName<Color> BUILT_IN = {
        {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"clear", {1, 1, 1, 0}}};
    const auto found = BUILT_IN.find(name);
    return found == BUILT_IN.end() ? std::nullopt : std::optional(found->second);
}

} // namespace LayoutLibrary
