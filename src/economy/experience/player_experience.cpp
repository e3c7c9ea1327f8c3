/*
 * Converts the player's level, experience and opened locks to and from JSON, and instantiates the
 * record sections that hold them.
 */
#include "economy/experience/player_experience.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"

#include <algorithm>

JSONObject PlayerExperience::toJSON() const {
    return {{"level", level}, {"experience", experience}};
}

void PlayerExperience::fromJSON(const JSONObject& json) {
    json.read("level", level).read("experience", experience);
    // Must follow the read: a stored level of 0 or less becomes 1, while the experience is taken
    // as it comes.
    level = std::max(level, 1);
}

JSONObject PlayerExperienceLock::toJSON() const {
    return {{"groupId", groupId}, {"unlockedLocks", unlockedLocks}};
}

void PlayerExperienceLock::fromJSON(const JSONObject& json) {
    json.read("groupId", groupId).read("unlockedLocks", unlockedLocks);
}

template class Section<PlayerExperience>;
template class Section<std::vector<PlayerExperienceLock>>;
