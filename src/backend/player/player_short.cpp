/*
 * Chooses what a player is called in different places and reads the short record of other players.
 * The getters differ in what happens without a chosen nickname: `getName` returns it as it stands,
 * `getFriendName` builds a name from the id, and `getDialogName` tries the social account and may
 * return nothing.
 */
#include "backend/player/player_short.h"

#include "core/json/json.h"
#include "core/text/translation.h"

namespace {

constexpr std::size_t SHOWN_ID_LENGTH = 4;
/// What a new player is called until choosing a name, which counts as none.
constexpr std::string_view UNCHOSEN_NICKNAME = "Friend";

// The comparison is exact and with the untranslated word: "Friend" counts as no name, "friend" as
// a chosen one.
bool hasUsableNickname(const PlayerProfile& profile) {
    return !profile.nickname.empty() && profile.nickname != UNCHOSEN_NICKNAME;
}

} // namespace

IPlayerShort::IPlayerShort() = default;
IPlayerShort::~IPlayerShort() = default;

std::string IPlayerShort::getName() const {
    // `isMe` is false until `Api::setPlayerFromBackend` sets it.
    return isMe ? Translation::_("Me") : profile.nickname;
}

std::string IPlayerShort::getFriendName() const {
    if (hasUsableNickname(profile)) {
        return profile.nickname;
    }
    // The id "a1b2c3d4" gives "Player a1b2"; a shorter id is shown whole.
    return Translation::_("Player {id}", {{"id", friendId().substr(0, SHOWN_ID_LENGTH)}});
}

std::optional<std::string> IPlayerShort::getDialogName() const {
    if (hasUsableNickname(profile)) {
        return profile.nickname;
    }
    return socialAccount ? std::optional(socialAccount->firstNameFromName()) : std::nullopt;
}

PlayerShort::PlayerShort() = default;
PlayerShort::~PlayerShort() = default;

void PlayerShort::fromJSON(const JSONObject& json) {
    json.read("fullId", fullId).read("profile", profile).read("worlds", worlds);
    json.read("socialId", socialId).read("simulated", simulated);
    json.read("updated", updated).read("experienceInfo", experienceInfo_).read("score", score);
}
