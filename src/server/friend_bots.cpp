#include "server/friend_bots.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace server {
namespace {

constexpr std::array NAMES = {
    "Maribel", "Tobias",   "Odette", "Kasimir", "Lenna",   "Pim",    "Sunniva", "Auberon",
    "Clio",    "Dashiell", "Ysolde", "Ferris",  "Marisol", "Quill",  "Rowena",  "Tamsin",
    "Bexley",  "Noor",     "Emrys",  "Ottilie", "Jovan",   "Saffi",  "Leander", "Wren",
    "Idris",   "Perpetua", "Cosmo",  "Liesl",   "Ansel",   "Verity",
};

/// The game's portraits are numbered from 1 to 55, and players choose from the first fifteen. A
/// bot wears one of the others, each its own, so that no list of friends shows one twice.
constexpr int FIRST_PORTRAIT = 16;
constexpr int LAST_PORTRAIT = 55;
static_assert(FIRST_PORTRAIT + static_cast<int>(NAMES.size()) - 1 <= LAST_PORTRAIT);
constexpr int LOWEST_LEVEL = 8;
constexpr int LEVELS = 33;
/// The free decors of each avatar task, by its number from 1: those that any player may wear.
const std::array<std::vector<int>, 27> FREE_DECORS = {
    std::vector<int>{11, 12, 13}, std::vector<int>{11},         std::vector<int>{11, 12, 13},
    std::vector<int>{11, 12, 13}, std::vector<int>{11, 12, 13}, std::vector<int>{11},
    std::vector<int>{11, 14},     std::vector<int>{11, 12},     std::vector<int>{11, 13, 14},
    std::vector<int>{11, 12},     std::vector<int>{11},         std::vector<int>{11, 12, 13},
    std::vector<int>{11, 15},     std::vector<int>{11},         std::vector<int>{11, 12},
    std::vector<int>{11, 14, 15}, std::vector<int>{11, 13, 14}, std::vector<int>{11, 13, 14},
    std::vector<int>{11, 13},     std::vector<int>{11},         std::vector<int>{11, 13},
    std::vector<int>{11, 12},     std::vector<int>{11, 12},     std::vector<int>{11, 12},
    std::vector<int>{11, 12},     std::vector<int>{11, 12},     std::vector<int>{11, 12},
};
constexpr std::int64_t MINUTE_MS = 60'000;

int indexOf(std::string_view botId) {
    const auto& all = FriendBots::ids();
    const auto found = std::ranges::find(all, botId);
    return found == all.end() ? 0 : static_cast<int>(found - all.begin());
}

/// The look's number and the task's, stirred together: no two of the first few hundred looks
/// choose alike, where a plain sum of the two repeats its looks every few numbers.
std::uint32_t mix(std::uint32_t look, std::uint32_t task) {
    std::uint32_t mixed = (look + 1) * 2'654'435'761U + (task + 1) * 40'503U;
    mixed ^= mixed >> 15;
    mixed *= 2'246'822'519U;
    return mixed ^ (mixed >> 13);
}

} // namespace

JSONObject FriendBots::avatarWorld(int look) {
    JSONArray tasks;
    for (std::size_t task = 0; task < FREE_DECORS.size(); ++task) {
        const std::vector<int>& free = FREE_DECORS[task];
        const int serverId =
            free[mix(static_cast<std::uint32_t>(look), static_cast<std::uint32_t>(task)) %
                 free.size()];
        tasks.Add(JSONObject{{"taskId", static_cast<int>(task + 1)}, {"serverId", serverId}});
    }
    return {{"worldId", "episode-avatar"}, {"tasks", tasks}};
}

bool FriendBots::isBot(std::string_view playerId) {
    return std::ranges::find(ids(), playerId) != ids().end();
}

std::span<const std::string> FriendBots::ids() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> made;
        for (std::size_t index = 0; index < NAMES.size(); ++index) {
            made.push_back(fmt::format("{}{:02}", ID_PREFIX, index + 1));
        }
        return made;
    }();
    return all;
}

JSONObject FriendBots::shortRecord(std::string_view botId, std::int64_t now) {
    const int index = indexOf(botId);
    const JSONObject profile{{"nickname", NAMES[index]}, {"avatar", FIRST_PORTRAIT + index}};
    // Some were here a moment ago, the rest within the hour.
    const std::int64_t seen = now - (index * 2 + 1) * MINUTE_MS;
    return {{"fullId", botId},
            {"profile", profile},
            {"socialId", ""},
            {"worlds", JSONObject{{"worldsList", JSONArray().Add(avatarWorld(index))}}},
            {"experienceInfo", JSONObject{{"level", LOWEST_LEVEL + index * 13 % LEVELS}}},
            {"updated", seen},
            {"score", 0}};
}

} // namespace server
