/*
 * Builds the ordered key and value list of an event and converts it to the JSON forms that the
 * services take. Writes go through setValue, which keeps each key unique, so the conversions need
 * no check for duplicates. The isNone_ flag tells a missing list from an empty one.
 */
#include "services/analytics/statistics_parameters.h"

#include "core/json/json.h"
#include "platform/base/lists.h"

std::string StatisticsParameters::Value::toText() const {
    return type == Type::String ? stringValue : std::to_string(intValue);
}

JSONType StatisticsParameters::Value::toJsonValue() const {
    return type == Type::String ? JSONType::of(stringValue) : JSONType::of(intValue);
}

// Writes the storage type, not castType, so a flag goes out with the type Integer and the value 0
// or 1.
JSONObject StatisticsParameters::Pair::toJSON() const {
    return {{"key", key}, {"type", value.type}, {"value", value.toJsonValue()}};
}

// Goes through setValue, so a key listed twice keeps its first place and takes its last value.
StatisticsParameters::StatisticsParameters(std::initializer_list<Pair> pairs) {
    for (const Pair& pair : pairs) {
        setValue(pair.key, pair.value);
    }
}

StatisticsParameters StatisticsParameters::none() {
    StatisticsParameters parameters;
    parameters.isNone_ = true;
    return parameters;
}

StatisticsParameters& StatisticsParameters::setValue(std::string_view key, Value value) {
    isNone_ = false;
    if (Pair* known = Lists::findIf(values_, [key](const Pair& pair) { return pair.key == key; })) {
        known->value = std::move(value);
    } else {
        values_.emplace_back(key, std::move(value));
    }
    return *this;
}

StatisticsParameters& StatisticsParameters::setString(std::string_view key,
                                                      std::string_view value) {
    return setValue(key, value);
}

StatisticsParameters& StatisticsParameters::setInt(std::string_view key, int value) {
    return setValue(key, value);
}

StatisticsParameters& StatisticsParameters::setBool(std::string_view key, bool value) {
    return setValue(key, value);
}

// {a=1, b=2} with {b=3, c=4} gives a=1, b=3, c=4; neither operand changes.
StatisticsParameters StatisticsParameters::with(const StatisticsParameters& more) const {
    StatisticsParameters joined = *this;
    // Needed when both sides are empty: setValue is then not called, and a copy of none() would
    // stay none().
    joined.isNone_ = false;
    for (const Pair& pair : more.values_) {
        joined.setValue(pair.key, pair.value);
    }
    return joined;
}

JSONArray StatisticsParameters::toJsonArray() const {
    return JSONArray::toArray(values_);
}

JSONObject StatisticsParameters::toJsonObject() const {
    JSONObject object;
    for (const Pair& pair : values_) {
        object.setValue(pair.key, pair.value.toJsonValue());
    }
    return object;
}

JSONObject StatisticsParameters::toStringDictionary() const {
    JSONObject texts;
    for (const Pair& pair : values_) {
        texts.set(pair.key, pair.value.toText());
    }
    return texts;
}

std::string StatisticsParameters::convertToString() const {
    // Only none() gives "NONE"; an empty list gives the text of an empty JSON array.
    return isNone_ ? "NONE" : toJsonArray().ToString();
}
