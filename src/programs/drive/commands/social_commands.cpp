// The social network's log-in and the share sheet, which only the friends' screens would open.

#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "services/social/social.h"

#include <optional>

namespace {

/// The log-in under way; it ends when the player answers the sheet.
std::optional<Task<OptionalAuthData>> logIn;

void startLogIn(Driver& driver, const Phrase&) {
    logIn = SocialAuthenticate::Instance()->logInAsync();
    driver.runFrames();
}

void share(Driver& driver, const Phrase& phrase) {
    NativeShare::invite(phrase.text(0), "https://glamfold.example/invite");
    driver.runFrames();
}

JSONObject describeSocial() {
    const OptionalAuthData account = SocialAuthenticate::Instance()->isLoggedIn();
    return {{"loggedIn", account.has_value()},
            {"logInEnded", logIn && logIn->isDone()},
            {"provider", account ? JSONType(account->providerId) : JSONType()}};
}

const Command SOCIAL_LOG_IN{"social log-in", startLogIn};
const Command SHARE{"share TEXT", share};
const StateKey SOCIAL{"social", describeSocial};

} // namespace
