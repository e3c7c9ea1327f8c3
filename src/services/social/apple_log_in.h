#pragma once

#include "framework/patterns/manager.h"
#include "platform/base/callback.h"
#include "services/social/apple_token_exchange.h"

/// Ties the player to an Apple ID: trades the platform's short-lived token for log-in data that
/// lasts, and keeps that in the encrypted store.
class AppleLogIn : public Singleton<AppleLogIn> {
public:
    /// Asked for at each log-in, since the backend's client is replaced by a re-authentication.
    using TokenExchange = Callback<IAppleTokenExchange&()>;

    void init(TokenExchange newTokenExchange) { tokenExchange_ = std::move(newTokenExchange); }

    Task<OptionalAuthData> isLoggedIn();
    Task<OptionalAuthData> logIn();
    /// Forgets the log-in here; the Apple ID stays signed in on the device.
    void logOut();

private:
    Task<OptionalAuthData> processToken(SocialAuthData temporaryToken);

    TokenExchange tokenExchange_;
    OptionalAuthData latestData_;
    bool dataLoaded_ = false;
};
