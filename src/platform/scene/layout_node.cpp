/*
 * Turns a tree of written elements into plain nodes. `expandInto` treats an element in a fixed
 * order: substitute parameters, test conditions, merge named styles, expand the children, make a
 * base from an include, a template or the tag's default style, and lay the element's own
 * attributes over it. Templates and includes lead back through `expandRoot`, with `nesting`
 * counting the depth. A `Scope` carries the parameters and slot content of one template use down
 * through the template's elements.
 */
#include "platform/scene/layout_node.h"

#include "platform/scene/layout_library.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

// Plain children count as well as templates and includes: the root is at 1, and an element at 65
// fails. Styles that name styles are counted apart, from 0.
constexpr int MAX_NESTING = 64;

/// Giving the first of a pair cancels the second where a style or a template gave it.
constexpr std::pair<std::string_view, std::string_view> SUPERSEDED[] = {
    {"size", "width"}, {"size", "height"}, {"pos", "x"},       {"pos", "y"},    {"fill", "left"},
    {"fill", "right"}, {"fill", "top"},    {"fill", "bottom"}, {"text", "raw"}, {"raw", "text"}};

/// One use of a template.
struct Scope {
    Attributes parameters;
    /// The parameters that each variant changes.
    std::map<std::string, Attributes> variantParameters;
    /// The children of the element that uses it, until a `<slot/>` takes them.
    std::vector<LayoutNode> slotContent;
};

void overlay(Attributes& lower, const Attributes& upper) {
    // Runs before the copying, so that a `width` given beside `size` in `upper` survives. With
    // `width` 10 and `height` 20 in `lower`, a `size` in `upper` removes both.
    for (const auto& [whole, part] : SUPERSEDED) {
        if (upper.has(whole)) {
            lower.take(part);
        }
    }
    for (const Attribute& attribute : upper.all()) {
        lower.set(attribute);
    }
}

bool isNameCharacter(char character) {
    // The cast is needed because `std::isalnum` is undefined for most negative values.
    return std::isalnum(static_cast<unsigned char>(character));
}

/// Replaces "$name" and "${name}". A dollar before a digit is just a dollar.
Attribute substitute(const Attribute& attribute, const Attributes& parameters) {
    Attribute result = attribute.withValue("");
    std::string_view rest = attribute.value;
    // With `n` as 4, "a ${n}px" copies "a ", reads the name "n", adds "4", drops "{n}" and ends as
    // "a 4px". Inserted values are not searched again, so a dollar in one stays.
    for (size_t dollar; (dollar = rest.find('$')) != std::string_view::npos;) {
        result.value += rest.substr(0, dollar);
        rest.remove_prefix(dollar + 1);
        const size_t braces = rest.starts_with('{') ? 1 : 0;
        const std::string_view name(
            rest.begin() + braces,
            std::find_if_not(rest.begin() + braces, rest.end(), isNameCharacter));
        // Just the dollar is consumed, and what follows goes on as text: "$5" and "$$" come out
        // unchanged.
        if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) {
            result.value += '$';
            continue;
        }
        const Attribute* parameter = parameters.find(name);
        if (!parameter) {
            attribute.fail("uses a parameter that the template does not have");
        }
        result.value += parameter->value;
        // A fault in the value is then reported where the value was given.
        result.place = parameter->place;
        rest.remove_prefix(std::min(rest.size(), name.size() + 2 * braces));
    }
    result.value += rest;
    return result;
}

Attributes substituteAll(const Attributes& written, const Scope& scope) {
    Attributes result(written.place());
    for (const Attribute& attribute : written.all()) {
        const Attribute plain = substitute(attribute, scope.parameters);
        // An attribute that its parameters leave empty is dropped, so that a style or template can
        // still give it; one written empty stays. An empty `if` must stay too, because it counts
        // as false, and without it the element would be built.
        if (!plain.value.empty() || attribute.value.empty() || attribute.name == "if") {
            result.set(plain);
        }
        // With `w` as 10 and "Selected:w" as 20, a `width` of "$w" gives `width` 10 and
        // "Selected:width" 20. A variant that changes nothing adds nothing.
        for (const auto& [variant, changed] : scope.variantParameters) {
            Attributes parameters = scope.parameters;
            overlay(parameters, changed);
            Attribute inVariant = substitute(attribute, parameters);
            if (inVariant.value != plain.value) {
                inVariant.name = variant + ":" + inVariant.name;
                result.set(std::move(inVariant));
            }
        }
    }
    return result;
}

Attributes withStyles(Attributes own, int nesting) {
    const std::optional<Attribute> names = own.take("style");
    if (!names) {
        return own;
    }
    Attributes result(own.place());
    // Later styles win over earlier ones, and `own` wins over both. A style may name further
    // styles, which lie beneath its own attributes.
    for (const Attribute& name : names->words()) {
        const LayoutElement* style = LayoutLibrary::findStyle(name.value, name.place.file);
        if (!style || nesting > MAX_NESTING) {
            name.fail(style ? "includes itself" : "is not a style");
        }
        overlay(result, withStyles(style->attributes, nesting + 1));
    }
    overlay(result, own);
    return result;
}

// Anything but an empty value or exactly "false" holds, so "0" is true.
bool isTrue(const Attribute& condition) {
    return !condition.value.empty() && condition.value != "false";
}

bool passesConditions(Attributes& attributes) {
    const std::optional<Attribute> wanted = attributes.take("if");
    const std::optional<Attribute> unwanted = attributes.take("unless");
    return (!wanted || isTrue(*wanted)) && (!unwanted || !isTrue(*unwanted));
}

// Called for the weaker source first. Components add up, so the `with` of a use joins that of the
// template's root, while `in` replaces the earlier one.
void applyAttributes(LayoutNode& node, Attributes attributes) {
    if (const std::optional<Attribute> with = attributes.take("with")) {
        std::ranges::move(with->words(), std::back_inserter(node.components));
    }
    if (std::optional<Attribute> in = attributes.take("in")) {
        node.visibleIn = std::move(in);
    }
    // As `overlay`, with the variants' changes kept apart: a name with a colon supersedes none.
    for (const auto& [whole, part] : SUPERSEDED) {
        if (attributes.has(whole)) {
            node.attributes.take(part);
        }
    }
    for (const Attribute& attribute : attributes.all()) {
        if (attribute.name.find(':') == std::string::npos) {
            node.attributes.set(attribute);
        } else {
            node.variantChanges.push_back(attribute);
        }
    }
}

/// Moves the attributes that are parameters of a template into a scope.
Scope takeParameters(const LayoutElement& definition, Attributes& attributes) {
    Scope scope{definition.attributes, {}, {}};
    for (Attribute attribute : std::vector(attributes.all())) {
        const size_t colon = attribute.name.find(':');
        // Without a colon, `npos + 1` wraps to 0 and the whole name is the parameter. In
        // "Selected:label" the colon is at 8, which gives `label` for the variant "Selected".
        const std::string parameter = attribute.name.substr(colon + 1);
        // What is no parameter stays in `attributes` and later lands on the template's root.
        if (!definition.attributes.has(parameter)) {
            continue;
        }
        attributes.take(attribute.name);
        Attributes& receiver = colon == std::string::npos
                                   ? scope.parameters
                                   : scope.variantParameters[attribute.name.substr(0, colon)];
        attribute.name = parameter;
        receiver.set(std::move(attribute));
    }
    return scope;
}

void expandInto(std::vector<LayoutNode>& nodes, const LayoutElement& element, Scope* scope,
                int nesting);

LayoutNode expandRoot(const LayoutElement& root, Scope* scope, int nesting) {
    std::vector<LayoutNode> nodes;
    expandInto(nodes, root, scope, nesting + 1);
    // A root whose condition fails gives no node, and a slot as root may give none or several.
    if (nodes.size() != 1) {
        throw LayoutError(root.attributes.place(), "a root cannot be left out");
    }
    return std::move(nodes.front());
}

/// What an element stands for before its own attributes apply. Takes the children that it places.
LayoutNode expandBase(const LayoutElement& element, Attributes& attributes,
                      std::vector<LayoutNode>& children, int nesting) {
    const LayoutPlace place = element.attributes.place();
    if (element.tag == "include") {
        const std::optional<Attribute> file = attributes.take("layout");
        const LayoutElement* root = file ? LayoutLibrary::findRoot(file->value) : nullptr;
        if (!root) {
            throw LayoutError(place, "<include> names no layout");
        }
        return expandRoot(*root, nullptr, nesting);
    }
    if (const LayoutElement* definition = LayoutLibrary::findTemplate(element.tag, place.file)) {
        Scope scope = takeParameters(*definition, attributes);
        // These are already expanded in the scope of the use. The first slot takes them all;
        // without a slot they come back, and `expandInto` adds them after the root's own children.
        scope.slotContent = std::move(children);
        LayoutNode node = expandRoot(definition->children.front(), &scope, nesting);
        children = std::move(scope.slotContent);
        return node;
    }
    LayoutNode node{element.tag, Attributes(place), {}, {}, {}, {}};
    // Applied here so that it lies beneath whatever the element gives itself.
    if (const LayoutElement* defaults = LayoutLibrary::findStyle(element.tag, place.file)) {
        applyAttributes(node, withStyles(defaults->attributes, 0));
    }
    return node;
}

void expandInto(std::vector<LayoutNode>& nodes, const LayoutElement& element, Scope* scope,
                int nesting) {
    if (nesting > MAX_NESTING) {
        throw LayoutError(element.attributes.place(), "<" + element.tag + "> includes itself");
    }
    if (element.tag == "slot" && scope) {
        std::ranges::move(std::exchange(scope->slotContent, {}), std::back_inserter(nodes));
        return;
    }
    // Comes first, so that conditions and style names can use parameters.
    Attributes attributes = scope ? substituteAll(element.attributes, *scope) : element.attributes;
    if (!passesConditions(attributes)) {
        return;
    }
    attributes = withStyles(std::move(attributes), 0);

    std::vector<LayoutNode> children;
    // Expanded before the base, because a template's slot needs them ready, and with this scope,
    // because their dollars refer to the template they are written in.
    for (const LayoutElement& child : element.children) {
        expandInto(children, child, scope, nesting + 1);
    }
    LayoutNode node = expandBase(element, attributes, children, nesting);
    // `expandBase` has taken out what it used, such as parameters; the rest goes over the base.
    applyAttributes(node, std::move(attributes));
    std::ranges::move(children, std::back_inserter(node.children));
    nodes.push_back(std::move(node));
}

} // namespace

LayoutNode LayoutNode::expand(const LayoutElement& element) {
    if (element.tag != "template") {
        return expandRoot(element, nullptr, 0);
    }
    // With no use to fill them, parameters keep their defaults and a slot adds nothing.
    Scope scope{element.attributes, {}, {}};
    return expandRoot(element.children.front(), &scope, 0);
}
