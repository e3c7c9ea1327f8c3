/*
 * Loads shipped JSON and turns its arrays and objects into points, boxes and tables. A resource
 * that cannot be read and a text that is not a JSON object give different messages, both with the
 * file's name.
 */
#include "app/content/content_file.h"

#include "platform/base/background.h"
#include "platform/device/resources.h"

JSONObject ContentFile::read(const std::string& name) {
    const std::optional<std::string> text = Resources::readText(name);
    if (!text) {
        throw ContentError("Can't load Resource " + name);
    }
    const std::optional<JSONObject> json = JSONType::parse(*text).toObject();
    if (!json) {
        throw ContentError(name + ": not a well-formed JSON object");
    }
    return *json;
}

Task<JSONObject> ContentFile::readAsync(std::string name) {
    // The lambda owns the name, because the worker may run after the caller's string is gone.
    return runOnWorker([name = std::move(name)] { return read(name); });
}

Vec2 ContentFile::readPoint(const JSONObject& json, std::string_view key) {
    const auto numbers = json.get<JSONArray>(key);
    return {numbers.getFloat(0), numbers.getFloat(1)};
}

Rect ContentFile::readBox(const JSONObject& json, std::string_view key) {
    const auto numbers = json.get<JSONArray>(key);
    // The first two numbers are the centre, not a corner: [100, 50, 20, 10] spans x from 90 to 110
    // and y from 45 to 55.
    return Rect::around(readPoint(json, key), {numbers.getFloat(2), numbers.getFloat(3)});
}

OrderedMap<std::string, std::string> ContentFile::readTable(const JSONObject& json,
                                                            std::string_view key) {
    OrderedMap<std::string, std::string> table;
    for (const auto& [name, value] : json.get<JSONObject>(key)) {
        // Each value is converted to text here, so callers need not check types.
        table.set(name, value.as<std::string>());
    }
    return table;
}
