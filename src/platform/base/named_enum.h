#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The enumerators of one `NAMED_ENUM`, read from the text of its declaration.
class EnumNames {
public:
    struct Entry {
        std::string name;
        int value;
    };

    explicit EnumNames(std::string_view declaration);

    /// A value without a name gives its number.
    std::string nameOf(int value) const;
    std::optional<int> valueOf(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

/// Declares, at namespace scope, an `enum class` whose enumerators are known as text. Values, where
/// given, are decimal numbers:
///
///     NAMED_ENUM(Rarity, Common, Rare = 5, Epic);
#define NAMED_ENUM(Name, ...)                                                                      \
    enum class Name { __VA_ARGS__ };                                                               \
    [[maybe_unused]] inline const EnumNames& enumNamesOf(Name) {                                   \
        static const EnumNames names(#__VA_ARGS__);                                                \
        return names;                                                                              \
    }                                                                                              \
    static_assert(true)

template <class E>
concept NamedEnum = requires(E value) { enumNamesOf(value); };

template <NamedEnum E>
std::string enumName(E value) {
    return enumNamesOf(value).nameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    const std::optional<int> value = enumNamesOf(E{}).valueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// In the order declared.
template <NamedEnum E>
std::vector<E> enumValues() {
    std::vector<E> values;
    for (const EnumNames::Entry& entry : enumNamesOf(E{}).entries()) {
        values.push_back(static_cast<E>(entry.value));
    }
    return values;
}
