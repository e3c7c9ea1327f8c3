// The social network's log-in and the share sheet by themselves, and the player's profile and
// avatars.

#include "backend/auth/api_auth.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "services/social/social.h"
#include "social/friends/friends_manager.h"
#include "social/ui/social_ensure_profiles_merged_route.h"

#include <optional>

namespace {

/// The log-in under way; it ends when the player answers the sheet.
std::optional<Task<OptionalAuthData>> logIn;

void startLogIn(Driver& driver, const Phrase&) {
    logIn = SocialAuthenticate::Instance()->logInAsync();
    driver.runFrames();
}

/// A custom avatar owned, as an event's prize grants it.
void givenAvatar(Driver& driver, const Phrase& phrase) {
    FriendsManager::Instance().unlockCustomAvatar(phrase.text(0));
    driver.runFrames();
}

void share(Driver& driver, const Phrase& phrase) {
    NativeShare::invite(phrase.text(0), "https://glamfold.example/invite");
    driver.runFrames();
}

JSONObject describeSocial() {
    const OptionalAuthData account = SocialAuthenticate::Instance()->isLoggedIn();
    const ApiAuth& auth = ApiAuth::Instance();
    return {{"loggedIn", account.has_value()},
            {"logInEnded", logIn && logIn->isDone()},
            {"provider", account ? JSONType(account->providerId) : JSONType()},
            {"gameLoggedIn", auth.isSocialLoggedIn()},
            {"appleLoggedIn", auth.appleLogInData.has_value()},
            {"mergedProfile", SocialEnsureProfilesMergedRoute::getMergedProfileId()}};
}

/// What other players see of this one, and who it is.
JSONObject describeProfile() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    if (!player) {
        return {};
    }
    return {{"id", player->fullId},
            {"displayId", player->displayId},
            {"nickname", player->profile.nickname},
            {"avatar", player->profile.avatar},
            {"customAvatar", player->profile.customAvatar},
            {"stroke", player->profile.stroke},
            {"invitedBy", player->coreData.invitedBy}};
}

const Command SOCIAL_LOG_IN{"social log-in", startLogIn};
const Command SHARE{"share TEXT", share};
const Command GIVEN_AVATAR{"given avatar ID unlocked", givenAvatar};
const StateKey SOCIAL{"social", describeSocial};
const StateKey PROFILE{"profile", describeProfile};

} // namespace
