#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class JSONArray;
class JSONObject;
class JSONType;

/// The named values of an analytics event, in the order in which their keys were first set:
///
///     Statistics2::logEvent("Open Scene", {{"scene", name}, {"visits", 3}});
class StatisticsParameters {
public:
    enum class Type { Integer = 1, String = 2, Boolean = 3 };

    /// A number or a text. A flag travels as 0 or 1, and a `NAMED_ENUM` as its name.
    struct Value {
        Value(int number) : intValue(number) {}
        Value(bool flag) : castType(Type::Boolean), intValue(flag) {}
        Value(std::string text) : type(Type::String), stringValue(std::move(text)) {}
        Value(std::string_view text) : Value(std::string(text)) {}
        Value(const char* text) : Value(std::string(text)) {}
        template <class E>
            requires std::is_enum_v<E>
        Value(E value) : Value(enumNamesOf(value).nameOf(static_cast<int>(value))) {}

        /// The text, or the number in decimal.
        std::string toText() const;
        JSONType toJsonValue() const;

        Type type = Type::Integer;
        Type castType = Type::Integer;
        std::string stringValue;
        int intValue = 0;
    };

    struct Pair {
        Pair(std::string_view key, Value value) : key(key), value(std::move(value)) {}

        JSONObject toJSON() const;

        std::string key;
        Value value;
    };

    StatisticsParameters() = default;
    StatisticsParameters(std::initializer_list<Pair> pairs);
    /// No list at all, which some services tell from an empty one. Setting a key makes it a list.
    static StatisticsParameters none();

    /// A key that was set before keeps its place.
    StatisticsParameters& setValue(std::string_view key, Value value);
    StatisticsParameters& setString(std::string_view key, std::string_view value);
    StatisticsParameters& setInt(std::string_view key, int value);
    StatisticsParameters& setBool(std::string_view key, bool value);
    /// A list with the pairs of `more` set over these.
    StatisticsParameters with(const StatisticsParameters& more) const;

    bool isNone() const { return isNone_; }
    const std::vector<Pair>& values() const { return values_; }

    /// As the plug-ins take it: a {"key", "type", "value"} for each pair.
    JSONArray toJsonArray() const;
    /// As plain maps, the second with every value as text.
    JSONObject toJsonObject() const;
    JSONObject toStringDictionary() const;
    /// The JSON text of the list, or "NONE".
    std::string convertToString() const;

private:
    std::vector<Pair> values_;
    bool isNone_ = false;
};
