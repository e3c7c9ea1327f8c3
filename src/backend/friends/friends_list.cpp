/*
 * Holds a player's friends in lists by origin, with a combined list beside them, and keeps repeats
 * out. `fromJSON` fills them in the order social, game, random, and `removeDuplicates` notes each
 * kept id in `knownFriends_`, so a player named in two lists of one answer stays only in the
 * earlier. Random friends do not enter `allFriends`, and being in their list alone does not make a
 * player count for `isFriend`.
 */
#include "backend/friends/friends_list.h"

#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/json/json.h"
#include "core/util/u_random.h"

#include <algorithm>

JSONObject FriendSocialId::toJSON() const {
    return {{"providerId", providerId}, {"userId", userId}};
}

void FriendSocialId::fromJSON(const JSONObject& json) {
    json.read("providerId", providerId).read("userId", userId);
}

void FriendsList::fromJSON(const JSONObject& json) {
    allFriends.clear();
    knownFriends_.clear();
    if (json.hasKey("socialFriends")) {
        socialFriends = removeDuplicates(json.readArray<PlayerShort>("socialFriends"));
        allFriends.insert(allFriends.end(), socialFriends.begin(), socialFriends.end());
    }
    if (json.hasKey("gameFriends")) {
        gameFriends = removeDuplicates(json.readArray<PlayerShort>("gameFriends"));
        allFriends.insert(allFriends.end(), gameFriends.begin(), gameFriends.end());
    }
    if (json.hasKey("randomFriends")) {
        randomFriends = removeDuplicates(json.readArray<PlayerShort>("randomFriends"));
        // Only these are shuffled; the social and game friends keep the order of the answer.
        URandom::shuffleArray(randomFriends);
    }
}

// More than a filter: it adds to `knownFriends_`, so the order of the calls decides which list
// keeps a shared friend.
std::vector<Ref<PlayerShort>>
FriendsList::removeDuplicates(const std::vector<Ref<PlayerShort>>& list) {
    const Ref<Player> player = Api::Instance().currentPlayer();
    // Without a current player the id is empty and rules out nothing more, as entries with an
    // empty id are dropped anyway.
    const std::string playerId = player ? player->fullId : "";
    std::vector<Ref<PlayerShort>> kept;
    for (const Ref<PlayerShort>& entry : list) {
        if (entry->fullId.empty() || entry->fullId == playerId ||
            knownFriends_.contains(entry->fullId)) {
            continue;
        }
        // Noted inside the loop, so that repeats within one list are caught too: A, B, A leaves A,
        // B.
        knownFriends_.emplace(entry->fullId, entry);
        kept.push_back(entry);
    }
    return kept;
}

bool FriendsList::containsFriend(const std::vector<Ref<PlayerShort>>& list,
                                 const std::string& playerId) {
    return std::ranges::any_of(list, [&](const auto& entry) { return entry->fullId == playerId; });
}

bool FriendsList::isGameFriend(const std::string& playerId) const {
    return containsFriend(gameFriends, playerId);
}

bool FriendsList::isFriend(const std::string& playerId) const {
    return containsFriend(allFriends, playerId);
}

void FriendsList::removeFriend(const std::string& playerId) {
    // `allFriends` has its own references to the same players, so it must be erased from as well,
    // or `isFriend` would still say yes. An id that is in none of the lists changes nothing.
    for (std::vector<Ref<PlayerShort>>* list : {&socialFriends, &gameFriends, &allFriends}) {
        std::erase_if(*list, [&](const auto& entry) { return entry->fullId == playerId; });
    }
}

JSONObject StorageFriends::toJSON() const {
    return {{"friendIds", friendIds}};
}

void StorageFriends::fromJSON(const JSONObject& json) {
    json.read("friendIds", friendIds);
}
