#pragma once

#include "core/json/json.h"
#include "platform/base/geometry.h"
#include "platform/base/named_enum.h"
#include "platform/base/ordered.h"
#include "platform/base/task.h"

/// A fault in the files that ship with the game. The game cannot start with one.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads hand-written JSON files strictly: what is missing or malformed is a `ContentError`.
namespace ContentFile {

/// `name` is a resource's, such as "story/world.json".
JSONObject read(const std::string& name);
/// Reads and parses on a worker thread.
Task<JSONObject> readAsync(std::string name);

/// Runs `decode`, and puts `place` (a file, a task) before the message of whatever it throws.
template <class Decode>
auto within(const std::string& place, Decode decode) {
    try {
        return decode();
    } catch (const std::exception& error) {
        throw ContentError(place + ": " + error.what());
    }
}

/// The record that a file holds.
template <class T>
JsonRecord<T> decode(const std::string& name, const JSONObject& json) {
    return within(name, [&] { return JSONObject::read<T>(json); });
}

template <NamedEnum E>
E toEnum(const std::string& name) {
    const std::optional<E> value = enumFromName<E>(name);
    return value ? *value : throw ContentError("unknown value \"" + name + "\"");
}

/// An enumerator written by name; a missing key leaves the field as it is.
template <NamedEnum E>
void readEnum(const JSONObject& json, std::string_view key, E& field) {
    if (json.hasKey(key)) {
        field = toEnum<E>(json.getString(key, ""));
    }
}

template <NamedEnum E>
std::vector<E> readEnums(const JSONObject& json, std::string_view key) {
    std::vector<E> values;
    for (const std::string& name : json.readArrayString(key)) {
        values.push_back(toEnum<E>(name));
    }
    return values;
}

/// `[x, y]`.
Vec2 readPoint(const JSONObject& json, std::string_view key);
/// `[centre x, centre y, width, height]`.
Rect readBox(const JSONObject& json, std::string_view key);
/// An object of texts.
OrderedMap<std::string, std::string> readTable(const JSONObject& json, std::string_view key);

} // namespace ContentFile
