/*
 * Collects the state keys that the program defines and answers questions about them. Each key
 * enters itself by name into one shared map as it is constructed. That map serves both ways of
 * reading: the whole state as one JSON object, or a single value by a dotted path, whose first
 * step picks the key and whose other steps descend through objects and lists.
 */
#include "programs/drive/game_state.h"

#include "platform/base/strings.h"
#include "programs/drive/driver.h"

#include <map>

namespace {

// Being a local static, the map is built on first use, so a key constructed during another file's
// static initialisation finds it ready.
std::map<std::string, const StateKey*, std::less<>>& allKeys() {
    static std::map<std::string, const StateKey*, std::less<>> keys;
    return keys;
}

JSONType stepInto(const JSONType& value, const std::string& step) {
    if (const std::optional<JSONObject> object = value.toObject()) {
        // An object's own "count" member wins over its size.
        return step == "count" && !object->hasKey(step) ? JSONType::of(object->size())
                                                        : (*object)[step];
    }
    if (const std::optional<JSONArray> list = value.toArray()) {
        // A step that is no number becomes -1 and so ends in null.
        const int index = Strings::parseInt(step).value_or(-1);
        return step == "count" ? JSONType::of(list->Count())
               : index >= 0    ? (*list)[index]
                               : JSONType();
    }
    return {};
}

} // namespace

void StateKey::enlist() const {
    // The map holds a bare pointer, so a key must outlive every query; a later key of the same
    // name replaces the earlier one.
    allKeys()[name_] = this;
}

JSONType StateKey::read() const {
    return when_ == When::Always || GameState::isLoaded() ? read_() : JSONType();
}

JSONObject GameState::all() {
    JSONObject state;
    for (const auto& [name, key] : allKeys()) {
        state.setValue(name, key->read());
    }
    return state;
}

JSONType GameState::at(std::string_view path) {
    const std::vector<std::string> steps = Strings::split(path, '.');
    const auto key = allKeys().find(steps.front());
    if (key == allKeys().end()) {
        Driver::fail(fmt::format("the state has no key \"{}\"", steps.front()));
    }
    JSONType value = key->second->read();
    for (size_t i = 1; i < steps.size(); ++i) {
        value = stepInto(value, steps[i]);
    }
    return value;
}
