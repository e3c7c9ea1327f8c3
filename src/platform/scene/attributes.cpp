/*
 * Turns the text of layout attributes into typed values, and values that do not parse into a
 * `LayoutError`. Compound values are cut into pieces by `words` or `pairs`, and each piece is an
 * `Attribute` with the name and place of the whole, so a fault in one piece is still reported at
 * its own line. `Attributes` keeps one element's set: `find` marks what it hands out as read, and
 * `rejectUnread` throws about what is left, so it has to run after everything that reads from the
 * set.
 */
#include "platform/scene/attributes.h"

#include "platform/base/strings.h"
#include "platform/scene/layout_library.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

std::string describe(LayoutPlace place, std::string_view problem) {
    if (place.file.empty()) {
        return std::string(problem);
    }
    return fmt::format("layouts/{}.xml:{}: {}", place.file, place.line, problem);
}

// Goes through the list overload, so a single word that is no number throws, while a blank value
// gives an empty list. The callers check the count.
std::vector<float> numbersOf(const Attribute& attribute) {
    std::vector<float> numbers;
    parseAttribute(attribute, numbers);
    return numbers;
}

} // namespace

LayoutError::LayoutError(LayoutPlace place, std::string_view problem)
    : std::runtime_error(describe(place, problem)) {}

void Attribute::fail(std::string_view problem) const {
    throw LayoutError(place, fmt::format("{}=\"{}\" {}", name, value, problem));
}

Attribute Attribute::withValue(std::string_view piece) const {
    return {name, std::string(piece), place};
}

std::vector<Attribute> Attribute::words() const {
    std::vector<Attribute> words;
    // The XML reader has turned all white space into blanks.
    for (const std::string& word : Strings::split(value, ' ')) {
        // Blanks in a row give empty pieces: "4  8" is two words, not three.
        if (!word.empty()) {
            words.push_back(withValue(word));
        }
    }
    return words;
}

std::vector<std::pair<Attribute, Attribute>> Attribute::pairs() const {
    std::vector<std::pair<Attribute, Attribute>> pairs;
    for (const std::string& field : Strings::split(value, ';')) {
        const std::string_view pair = Strings::trim(field);
        // Lets a value end in ";" without making a pair of nothing.
        if (pair.empty()) {
            continue;
        }
        // Only the first colon divides, so "a: b: c" has the key "a" and the value "b: c".
        const size_t colon = pair.find(':');
        if (colon == std::string_view::npos) {
            withValue(pair).fail("is not \"key: value\"");
        }
        pairs.emplace_back(withValue(Strings::trim(pair.substr(0, colon))),
                           withValue(Strings::trim(pair.substr(colon + 1))));
    }
    return pairs;
}

void parseAttribute(const Attribute& attribute, std::string& text) {
    text = attribute.value;
}

void parseAttribute(const Attribute& attribute, bool& flag) {
    if (attribute.value != "true" && attribute.value != "false") {
        attribute.fail("is neither true nor false");
    }
    flag = attribute.value == "true";
}

void parseAttribute(const Attribute& attribute, int& number) {
    const std::string_view text = attribute.value;
    // `starts_with` counts as 0 or 1 here, so "+5" is parsed from its second character on and "5"
    // from its first.
    const std::optional<int> parsed = Strings::parseInt(text.substr(text.starts_with('+')));
    if (!parsed) {
        attribute.fail("is not a whole number");
    }
    number = *parsed;
}

void parseAttribute(const Attribute& attribute, float& number) {
    const std::string_view text = attribute.value;
    const std::optional<float> parsed = Strings::parseFloat(text.substr(text.starts_with('+')));
    if (!parsed) {
        attribute.fail("is not a number");
    }
    number = *parsed;
}

void parseAttribute(const Attribute& attribute, Vec2& vector) {
    const std::vector<float> numbers = numbersOf(attribute);
    if (numbers.size() != 1 && numbers.size() != 2) {
        attribute.fail("takes one or two numbers");
    }
    // With one number, front and back are the same element, so "3" gives {3, 3}.
    vector = {numbers.front(), numbers.back()};
}

void parseAttribute(const Attribute& attribute, Insets& insets) {
    const std::vector<float> numbers = numbersOf(attribute);
    const size_t count = numbers.size();
    if (count != 1 && count != 2 && count != 4) {
        attribute.fail("takes one, two or four numbers");
    }
    // The remainder repeats a short list over the four edges: "4 8" gives left 4, top 8, right 4,
    // bottom 8, and "4" gives 4 everywhere. The check above keeps `count` from being 0.
    insets = {numbers[0], numbers[1 % count], numbers[2 % count], numbers[3 % count]};
}

void parseAttribute(const Attribute& attribute, Color& color) {
    // A value without "#" is looked up as a colour's name, with the layout file it was written in.
    const std::optional<Color> parsed =
        attribute.value.starts_with('#')
            ? Color::parse(attribute.value)
            : LayoutLibrary::findColor(attribute.value, attribute.place.file);
    if (!parsed) {
        attribute.fail("is not a colour");
    }
    color = *parsed;
}

const Attribute* Attributes::find(std::string_view name) const {
    const auto found = std::ranges::find(attributes_, name, &Attribute::name);
    if (found == attributes_.end()) {
        return nullptr;
    }
    // `wasRead` is mutable, so even a const set records what was asked for. The pointer answered
    // holds only until `set` or `take` changes the list.
    found->wasRead = true;
    return &*found;
}

// Unlike `find`, leaves the attribute unread: asking whether it is there does not save it from
// `rejectUnread`.
bool Attributes::has(std::string_view name) const {
    return std::ranges::find(attributes_, name, &Attribute::name) != attributes_.end();
}

void Attributes::set(Attribute attribute) {
    // Removing the old one first keeps names unique, which `find` relies on as it stops at the
    // first match. The new one goes to the end, so a replaced attribute loses its position.
    take(attribute.name);
    attribute.wasRead = false;
    attributes_.push_back(std::move(attribute));
}

std::optional<Attribute> Attributes::take(std::string_view name) {
    const auto found = std::ranges::find(attributes_, name, &Attribute::name);
    if (found == attributes_.end()) {
        return std::nullopt;
    }
    // Moved out before the erase, which ends the element's life in the list.
    Attribute taken = std::move(*found);
    attributes_.erase(found);
    return taken;
}

void Attributes::rejectUnread() const {
    for (const Attribute& attribute : attributes_) {
        if (!attribute.wasRead) {
            attribute.fail("is not an attribute of this element");
        }
    }
}
