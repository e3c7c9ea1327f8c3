/*
 * Answers log-in queries from memory, filled once from the encrypted store, and replaces that copy
 * after a token exchange. Whichever comes first, the read, an exchange or a log-out, sets
 * dataLoaded_, and from then on memory decides.
 */
#include "services/social/apple_log_in.h"

#include "core/storage/secured_key_value.h"
#include "platform/stand_ins/social_sdks.h"

namespace {

constexpr const char* STORAGE_KEY = "apple-id.credentials";

} // namespace

Task<OptionalAuthData> AppleLogIn::isLoggedIn() {
    if (dataLoaded_) {
        co_return latestData_;
    }
    const auto stored = co_await SecuredKeyValue::readAsync<SocialAuthData>(STORAGE_KEY);
    // A log-in or log-out can finish while the read is suspended. The flag is then already true,
    // so the older stored record is ignored. A record with an empty user id counts as no log-in.
    if (!std::exchange(dataLoaded_, true) && stored && !stored->userId.empty()) {
        latestData_ = stored;
    }
    co_return latestData_;
}

Task<OptionalAuthData> AppleLogIn::logIn() {
    if (!AppleSignInSdk::isCurrentPlatformSupported()) {
        Log::warning("[AppleLogin] not supported");
        co_return std::nullopt;
    }
    if (!tokenExchange_) {
        Log::error("[AppleLogin] init is not called");
        co_return std::nullopt;
    }
    const AppleSignInSdk::Result result = co_await AppleSignInSdk::logInWithAppleId();
    if (!result.credential) {
        Log::warning("[Apple login error] {} {}", result.errorCode, result.errorDescription);
        co_return std::nullopt;
    }
    co_return co_await processToken({.providerId = std::string(SocialAuthData::ID_APPLE_LOGIN),
                                     .token = result.credential->identityToken,
                                     .userId = result.credential->user});
}

Task<OptionalAuthData> AppleLogIn::processToken(SocialAuthData temporaryToken) {
    latestData_ = co_await tokenExchange_().exchangeAppleLogInTemporaryToken(temporaryToken);
    dataLoaded_ = true;
    if (latestData_) {
        SecuredKeyValue::writeAsyncLater(STORAGE_KEY, latestData_);
    }
    Log::info("[AppleLogin] token exchange {}", latestData_ ? "succeeded" : "failed");
    co_return latestData_;
}

void AppleLogIn::logOut() {
    latestData_.reset();
    // Counts as loaded although nothing was read, so that a read still under way cannot bring the
    // old log-in back.
    dataLoaded_ = true;
    SecuredKeyValue::deleteKey(STORAGE_KEY);
}
