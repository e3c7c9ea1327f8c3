/*
 * Converts the story's dialogs and their speakers to and from JSON with short keys. In the file
 * both are plain arrays whose entries carry their own ids; in memory they are maps by id. Phrases
 * leave out what is empty, and their speaker fields hang on whether a speaker is named.
 */
#include "world/content/ser_dialogs.h"

#include "app/content/content_file.h"
#include "core/text/translation.h"

#include <algorithm>

namespace {

// The map's keys are not written, because each record writes its own id.
template <class T>
JSONArray writeValues(const OrderedMap<std::string, T>& records) {
    JSONArray array;
    for (const auto& [id, record] : records) {
        array.Add(record);
    }
    return array;
}

// Refuses an entry without an id, which could not be found later. Of two entries with one id, the
// later replaces the earlier.
template <class T>
OrderedMap<std::string, T> readById(const JSONObject& json, std::string_view key) {
    OrderedMap<std::string, T> records;
    for (const T& record : json.readArray<T>(key)) {
        if (record.id.empty()) {
            throw ContentError("an entry of \"" + std::string(key) + "\" has no id");
        }
        records.set(record.id, record);
    }
    return records;
}

} // namespace

// `isTranslated` is neither read nor written as JSON, so text from a file is looked up as a key
// unless code sets the flag.
std::string SerDialogPhrase::getTranslatedText() const {
    return isTranslated ? text : Translation::_(text);
}

// "a\r\nb\tc" becomes "a bc": the line feed leaves a blank, the other two leave nothing.
std::string SerDialogPhrase::removeLines(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::erase_if(text, [](char character) { return character == '\r' || character == '\t'; });
    return text;
}

JSONObject SerDialogPhrase::toJSON() const {
    JSONObject json{{"t", removeLines(text)}};
    // Without a speaker, position and animation mean nothing and are left out. With one, these are
    // written even at their defaults.
    if (!hero.empty()) {
        json.set("h", hero).setIfAny("he", heroEmoji).setIfAny("hb", heroBackground);
        json.set("hp", heroPosition).set("hat", heroAnimationType).set("ha", heroAnimation);
    }
    return json.setIfAny("a", actions);
}

void SerDialogPhrase::fromJSON(const JSONObject& json) {
    json.read("t", text).read("a", actions);
    // Without "h" the other speaker keys are ignored and the fields keep their values.
    if (json.hasKey("h")) {
        json.read("h", hero).read("he", heroEmoji).read("hb", heroBackground);
        json.read("hp", heroPosition).read("hat", heroAnimationType).read("ha", heroAnimation);
    }
}

JSONObject SerDialog::toJSON() const {
    return {{"i", id}, {"c", comment}, {"p", phrases}};
}

void SerDialog::fromJSON(const JSONObject& json) {
    json.read("i", id).read("c", comment).read("p", phrases);
}

JSONObject SerDialogHero::toJSON() const {
    JSONObject json{{"i", id}, {"n", heroName}, {"di", defaultImage}, {"e", emojiImages}};
    // Backgrounds are left out when empty, while the emoji map is always written.
    return json.setIfAny("b", backgroundImages).setIfAny("bt", backgroundTypes);
}

void SerDialogHero::fromJSON(const JSONObject& json) {
    json.read("i", id).read("n", heroName).read("di", defaultImage);
    json.read("e", emojiImages).read("b", backgroundImages).read("bt", backgroundTypes);
}

JSONObject SerAllDialogs::toJSON() const {
    return {{"d", writeValues(dialogs)}, {"h", writeValues(heroes)}};
}

void SerAllDialogs::fromJSON(const JSONObject& json) {
    dialogs = readById<SerDialog>(json, "d");
    heroes = readById<SerDialogHero>(json, "h");
}
