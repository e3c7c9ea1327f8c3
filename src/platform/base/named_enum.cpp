/*
 * Rebuilds an enum's table of names from the text of its declaration, counting as C++ does, and
 * answers lookups by walking it in declared order, so the first match wins.
 */
#include "platform/base/named_enum.h"

#include "platform/base/strings.h"

EnumNames::EnumNames(std::string_view declaration) {
    int value = 0;
    for (const std::string& enumerator : Strings::split(declaration, ',')) {
        const std::vector<std::string> sides = Strings::split(enumerator, '=');
        // A given value restarts the count: "Common, Rare = 5, Epic" gives 0, 5 and 6.
        if (sides.size() == 2) {
            value = Strings::parseInt(sides[1]).value();
        }
        // An empty piece, as after a trailing comma, takes no number.
        if (const std::string_view name = Strings::trim(sides[0]); !name.empty()) {
            entries_.push_back({std::string(name), value++});
        }
    }
}

std::string EnumNames::nameOf(int value) const {
    for (const Entry& entry : entries_) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::to_string(value);
}

std::optional<int> EnumNames::valueOf(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}
