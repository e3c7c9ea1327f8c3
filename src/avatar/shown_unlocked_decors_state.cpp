/*
 * Remembers which unlocked decors the player has seen, with one entry for each task and its server
 * ids, and turns that into JSON and back. Entries are found by the string that `fullId` gives.
 */
#include "avatar/shown_unlocked_decors_state.h"

#include "app/story/episode_task_id.h"
#include "core/json/json.h"
#include "platform/base/lists.h"

#include <algorithm>

JSONObject ShownTaskDecors::toJSON() const {
    // `fromJSON` reads these same keys, so renaming one here alone would lose what is stored.
    return {{"taskId", taskId}, {"serverIds", serverIds}};
}

void ShownTaskDecors::fromJSON(const JSONObject& json) {
    json.read("taskId", taskId);
    json.read("serverIds", serverIds);
}

JSONObject ShownUnlockedDecorsState::toJSON() const {
    return {{"shownTaskDecors", shownTaskDecors}};
}

void ShownUnlockedDecorsState::fromJSON(const JSONObject& json) {
    json.read("shownTaskDecors", shownTaskDecors);
}

void ShownUnlockedDecorsState::addDecorState(const EpisodeTaskId& taskId, int serverId) {
    const std::string fullId = taskId.fullId();
    auto entry = std::ranges::find(shownTaskDecors, fullId, &ShownTaskDecors::taskId);
    if (entry == shownTaskDecors.end()) {
        // Inserting may move the list's storage, so the iterator is taken anew from `insert`.
        entry = shownTaskDecors.insert(shownTaskDecors.end(), ShownTaskDecors{.taskId = fullId});
    }
    entry->serverIds.push_back(serverId);
}

bool ShownUnlockedDecorsState::isDecorChecked(const EpisodeTaskId& taskId, int serverId) const {
    const auto entry =
        std::ranges::find(shownTaskDecors, taskId.fullId(), &ShownTaskDecors::taskId);
    // The end test must come first, as there is no entry to look into for a task without seen
    // decors.
    return entry != shownTaskDecors.end() && Lists::contains(entry->serverIds, serverId);
}
