/*
 * Reads the public profile from JSON, each member from the key of its own name.
 */
#include "backend/player/player_profile.h"

#include "core/json/json.h"

void PlayerProfile::fromJSON(const JSONObject& json) {
    json.read("nickname", nickname).read("photo", photo).read("avatar", avatar);
    json.read("petName", petName).read("customAvatar", customAvatar).read("stroke", stroke);
}
