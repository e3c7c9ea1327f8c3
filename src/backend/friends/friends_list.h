#pragma once

#include "backend/player/player_short.h"

#include <map>
#include <string>
#include <vector>

class JSONObject;

/// A friend as the social network knows them.
struct FriendSocialId {
    std::string providerId;
    std::string userId;

    std::string key() const { return providerId + ":" + userId; }
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// The players whom the backend lists for the player: friends through the social network and in
/// the game, and others to visit. Each player is listed once, and the player never.
class FriendsList : public Object {
public:
    void fromJSON(const JSONObject& json);

    bool isGameFriend(const std::string& playerId) const;
    bool isFriend(const std::string& playerId) const;
    /// From the friends; the players to visit keep it.
    void removeFriend(const std::string& playerId);

    std::vector<Ref<PlayerShort>> socialFriends;
    std::vector<Ref<PlayerShort>> gameFriends;
    /// In a random order.
    std::vector<Ref<PlayerShort>> randomFriends;
    /// The social friends, then the game's.
    std::vector<Ref<PlayerShort>> allFriends;

private:
    std::vector<Ref<PlayerShort>> removeDuplicates(const std::vector<Ref<PlayerShort>>& list);
    static bool containsFriend(const std::vector<Ref<PlayerShort>>& list,
                               const std::string& playerId);

    std::map<std::string, Ref<PlayerShort>> knownFriends_;
};

/// The ids of the player's friends, kept on the device for what needs them without loading them.
struct StorageFriends {
    static constexpr std::string_view STORAGE_KEY = "in_game_friends_ids";

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::vector<std::string> friendIds;
};
