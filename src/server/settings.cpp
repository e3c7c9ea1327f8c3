/*
 * Reads the server's JSON files and gives them out as settings and tables. load() reads at once
 * what a Settings object holds, while the static functions each read their table at the first call
 * and keep it for the process's life. Both kinds go through readObject(), whose exception names
 * the file at fault. The remote configuration and its defaults are also turned into the game's
 * list form by toWireForm().
 */
#include "server/settings.h"

#include "platform/base/arithmetic.h"
#include "platform/base/files.h"
#include "server/event_tables.h"

#include <fmt/core.h>

namespace server {
namespace {

JSONObject readObject(const std::string& name) {
    const auto text = Files::read(Files::besideProgram(name));
    // A missing file is parsed as empty text, so that it ends in the same exception as a damaged
    // one.
    const auto object = JSONType::parse(text.value_or("")).toObject();
    if (!object) {
        throw std::runtime_error(name + " is missing or is not a JSON object");
    }
    return *object;
}

/// The value's kind gives the line's type: text, a whole number, or one with a decimal point.
JSONObject toConfigLine(const std::string& key, const JSONType& value) {
    // The numbers go out to the game as they are, so they must not be renumbered.
    enum class DataType { Integer = 1, String = 2, Float = 3 };

    if (const std::string* text = value.text()) {
        return {{"key", key}, {"dataType", DataType::String}, {"stringValue", *text}};
    }
    if (std::holds_alternative<std::int64_t>(value.value())) {
        return {{"key", key}, {"dataType", DataType::Integer}, {"intValue", value}};
    }
    // A decimal travels as a whole number of thousandths: 0.25 is sent as 250, and 0.1234 as 123,
    // losing its last digit.
    const int thousandths = Math::roundToInt(value.toDouble() * 1000);
    return {{"key", key}, {"dataType", DataType::Float}, {"intValue", thousandths}};
}

/// The file is written for people, as {"entries": {entry: {key: value}}}; the game reads lists.
JSONObject toWireForm(JSONObject remoteConfig) {
    // An entry "shop" holding {"limit": 3} becomes {"key": "shop", "configLines": [{"key":
    // "limit", "dataType": 1, "intValue": 3}]}. The overrides and the season calendar work on this
    // list form, so they come after this step.
    JSONArray entries;
    for (const auto& [entry, values] : remoteConfig.get<JSONObject>("entries")) {
        JSONArray lines;
        for (const auto& [key, value] : values.as<JSONObject>()) {
            lines.Add(toConfigLine(key, value));
        }
        entries.Add(JSONObject{{"key", entry}, {"configLines", lines}});
    }
    return remoteConfig.set("entries", entries);
}

/// A member of each episode's "tasks" in content/story/, for every episode that
/// content/story/world.json names, under the episode's id.
JSONObject readEpisodes(std::string_view member) {
    JSONObject episodes;
    const JSONObject world = readObject("content/story/world.json");
    for (const auto& [key, value] : world) {
        // A value of world.json is either a single id or a list of them; both become a list here.
        const std::vector<std::string> ids =
            value.text() ? std::vector{*value.text()} : world.readArrayString(key);
        for (const std::string& id : ids) {
            const std::string file = "content/story/" + id + "/tasks.json";
            // An episode without a tasks.json is left out of the result, whereas one whose file is
            // damaged makes readObject() throw.
            if (Files::exists(Files::besideProgram(file))) {
                episodes.setValue(id, readObject(file).get<JSONObject>("tasks")[member]);
            }
        }
    }
    return episodes;
}

} // namespace

Settings Settings::load(bool acceptsCheats) {
    // The initialisers must follow the order in which the struct declares its members. A file that
    // cannot be read throws from here, so no half-filled Settings comes out.
    return {.config = readObject("config/glamfold.json"),
            .serverConfig = readObject("config/server.json"),
            .newPlayer = readObject("content/server/new_player.json"),
            .priceList = readObject("content/server/price_list.json"),
            .purchaseRules = readObject("content/server/purchase_rules.json"),
            .remoteConfig = toWireForm(readObject("content/server/remote_config.json")),
            .dailyBonus = readObject("content/server/daily_bonus.json"),
            .weekendTournament = readObject("content/server/weekend_tournament.json"),
            .acceptsCheats = acceptsCheats};
}

namespace {

std::string requireSetting(const JSONObject& file, std::string_view fileName,
                           std::string_view name) {
    std::string value = file.get<std::string>(name);
    // An empty value counts as a missing one, so a key left blank in the file is reported at its
    // first use.
    if (value.empty()) {
        throw std::runtime_error(fmt::format("{} lacks {}", fileName, name));
    }
    return value;
}

} // namespace

const JSONObject& Settings::boardTasks() {
    // Initialised once even when several threads arrive together. If reading throws, the static
    // stays uninitialised and the next call tries again; the same holds for the tables below.
    static const JSONObject tasks = readObject("content/board_tasks/main.json");
    return tasks;
}

const JSONObject& Settings::boardItems() {
    static const JSONObject items = readObject("content/server/board_items.json");
    return items;
}

const JSONObject& Settings::mapTasks() {
    static const JSONObject tasks = readEpisodes("t");
    return tasks;
}

const JSONObject& Settings::episodeRevealBonuses() {
    static const JSONObject bonuses = readEpisodes("erb");
    return bonuses;
}

const JSONObject& Settings::eventRewards() {
    static const JSONObject rewards = eventRewardTables();
    return rewards;
}

const JSONObject& Settings::remoteDefaults() {
    // The defaults' file holds the entries at its top level, so they are wrapped in "entries" to
    // suit toWireForm().
    static const JSONObject defaults =
        toWireForm(JSONObject{{"entries", readObject("content/remote_defaults.json")}});
    return defaults;
}

std::string Settings::key(std::string_view name) const {
    return requireSetting(config, "config/glamfold.json", name);
}

std::string Settings::secret(std::string_view name) const {
    return requireSetting(serverConfig, "config/server.json", name);
}

} // namespace server
