/*
 * Loads event tables and turns their entries into rewards, dates and single figures. A table is
 * read on first use and kept in memory, and `Figure` looks its values up there by file and key.
 */
#include "economy/rewards/event_tables.h"

#include "app/content/content_file.h"

#include <cstdio>
#include <fmt/core.h>
#include <map>

namespace EventTables {

// The returned reference stays valid as more tables load, because `std::map` does not move its
// entries. If reading throws, nothing is stored and the next call tries again. The map has no
// lock, so calls must not overlap across threads.
const JSONObject& file(const std::string& name) {
    static std::map<std::string, JSONObject, std::less<>> read;
    const auto found = read.find(name);
    if (found != read.end()) {
        return found->second;
    }
    return read.emplace(name, ContentFile::read("events/" + name + ".json")).first->second;
}

TransactionBenefit benefit(const JSONObject& json) {
    constexpr std::int64_t MINUTE_MS = 60 * 1000;
    TransactionBenefit reward;
    json.read("coins", reward.coins)
        .read("crystals", reward.crystals)
        .read("energy", reward.energy)
        .read("tickets", reward.tickets)
        .readIfPresent("avatars", reward.avatars);
    // Minutes become milliseconds in 64 bits: 30 give 1,800,000, while 40,000 give 2,400,000,000,
    // more than a 32-bit int holds.
    reward.unlimitedEnergy = std::int64_t{json.getInt("unlimitedEnergyMinutes")} * MINUTE_MS;
    for (const auto& [balance, amount] : json.getObject("balances").value_or(JSONObject())) {
        BonusGiftExtensions::addBalance(reward, balance, amount.toInt());
    }
    // One board serves all items of the reward.
    const std::string board = json.getString("board", BonusGiftExtensions::MAIN_TABLE_ID);
    for (const auto& [item, amount] : json.getObject("items").value_or(JSONObject())) {
        reward.mergeItems.push_back({{item, amount.toInt()}, board});
    }
    // A pair [12, 3] under an episode becomes `taskId` 12 and `serverId` 3, with the episode's key
    // as `worldId`.
    for (const auto& [episode, pairs] : json.getObject("decors").value_or(JSONObject())) {
        for (const JSONType& pair : pairs.as<JSONArray>()) {
            const JSONArray ids = pair.as<JSONArray>();
            reward.tasksDecors.push_back(
                {.taskId = ids.getInt(0), .worldId = episode, .serverId = ids.getInt(1)});
        }
    }
    return reward;
}

TransactionBenefit benefitAt(const JSONObject& json, std::string_view key) {
    return benefit(json.getObject(key).value_or(JSONObject()));
}

CivilTime date(const std::string& text) {
    int year = 0;
    int month = 0;
    int day = 0;
    // All three numbers must be found: "2022-12" yields two and throws.
    if (std::sscanf(text.c_str(), "%d-%d-%d", &year, &month, &day) != 3) {
        throw ContentError("not a date: \"" + text + "\"");
    }
    return {.year = year, .month = month, .day = day};
}

template <class T>
T Figure<T>::value() const {
    const JSONObject& table = file(file_);
    if (!table.hasKey(key_)) {
        throw ContentError(fmt::format("events/{}.json has no \"{}\"", file_, key_));
    }
    return table.get<T>(key_);
}

// The body of `value` is visible in this file alone, so another figure type needs an instantiation
// here and its extern declaration in the header.
template class Figure<int>;
template class Figure<std::int64_t>;
template class Figure<float>;

} // namespace EventTables
