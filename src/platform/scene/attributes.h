#pragma once

#include "platform/base/geometry.h"
#include "platform/base/named_enum.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A line of a layout file. The file is empty for what code made.
struct LayoutPlace {
    /// The layout's name, such as "board/task_panel". It lives as long as the process.
    std::string_view file;
    int line = 0;
};

/// A fault in a layout. Its message begins with the file and the line.
class LayoutError : public std::runtime_error {
public:
    LayoutError(LayoutPlace place, std::string_view problem);
};

/// Distances from the four edges of a rectangle. Written "all", "x y" or "left top right bottom".
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// One attribute of a layout element.
struct Attribute {
    /// Throws a `LayoutError` about this attribute.
    [[noreturn]] void fail(std::string_view problem) const;
    /// A piece of the value, to be parsed by itself.
    Attribute withValue(std::string_view piece) const;
    /// The value split at white space.
    std::vector<Attribute> words() const;
    /// The value read as "key: value; key: value", in order.
    std::vector<std::pair<Attribute, Attribute>> pairs() const;

    std::string name;
    std::string value;
    LayoutPlace place;
    /// Lets the builder report what nobody understood.
    mutable bool wasRead = false;
};

// An overload of `parseAttribute` makes a type readable from layouts.
void parseAttribute(const Attribute& attribute, std::string& text);
void parseAttribute(const Attribute& attribute, bool& flag);
void parseAttribute(const Attribute& attribute, int& number);
void parseAttribute(const Attribute& attribute, float& number);
/// "x y", or one number for both.
void parseAttribute(const Attribute& attribute, Vec2& vector);
void parseAttribute(const Attribute& attribute, Color& color);
void parseAttribute(const Attribute& attribute, Insets& insets);

/// By the enumerator's name.
template <NamedEnum Enum>
void parseAttribute(const Attribute& attribute, Enum& value) {
    const std::optional<Enum> named = enumFromName<Enum>(attribute.value);
    if (!named) {
        attribute.fail("is none of its choices");
    }
    value = *named;
}

/// A list separated by white space.
template <typename T>
void parseAttribute(const Attribute& attribute, std::vector<T>& list) {
    list.clear();
    for (const Attribute& word : attribute.words()) {
        parseAttribute(word, list.emplace_back());
    }
}

template <typename T>
void parseAttribute(const Attribute& attribute, std::optional<T>& value) {
    parseAttribute(attribute, value.emplace());
}

/// The attributes of one layout element, from which its widget and components read their settings.
class Attributes {
public:
    explicit Attributes(LayoutPlace place = {}) : place_(place) {}

    /// Parses the attribute into `value`; leaves it alone and answers false when it is absent.
    template <typename T>
    bool read(std::string_view name, T& value) const {
        const Attribute* attribute = find(name);
        if (attribute) {
            parseAttribute(*attribute, value);
        }
        return attribute != nullptr;
    }

    /// Reads one of several words: `read("axis", axis_, {{"x", Axis::X}, {"y", Axis::Y}})`.
    template <typename T>
    bool read(std::string_view name, T& value,
              std::initializer_list<std::pair<std::string_view, T>> choices) const {
        const Attribute* attribute = find(name);
        if (!attribute) {
            return false;
        }
        for (const auto& [word, choice] : choices) {
            if (word == attribute->value) {
                value = choice;
                return true;
            }
        }
        attribute->fail("is none of its choices");
    }

    template <typename T>
    std::optional<T> get(std::string_view name) const {
        std::optional<T> value;
        read(name, value);
        return value;
    }

    /// The attribute, which then counts as understood, or null.
    const Attribute* find(std::string_view name) const;
    bool has(std::string_view name) const;
    const std::vector<Attribute>& all() const { return attributes_; }
    LayoutPlace place() const { return place_; }

    /// Adds the attribute, replacing one of the same name.
    void set(Attribute attribute);
    std::optional<Attribute> take(std::string_view name);
    /// Throws about the first attribute that nobody has read.
    void rejectUnread() const;

private:
    std::vector<Attribute> attributes_;
    LayoutPlace place_;
};
