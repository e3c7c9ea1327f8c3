#pragma once

#include <string>

class JSONObject;

/// What other players see of a player.
struct PlayerProfile {
    void fromJSON(const JSONObject& json);

    std::string nickname;
    int avatar = 1;
    std::string photo;
    std::string petName;
    std::string customAvatar;
    int stroke = 0;
};
