/*
 * Logs in to the backend with the identities known on this device, and repeats until one attempt
 * is accepted. Each round of `performApiAuth` gathers the log-ins afresh, so one that is added or
 * dropped while a message is open counts in the next attempt.
 */
#include "backend/auth/api_loading.h"

#include "backend/auth/api_auth.h"
#include "backend/auth/api_user_id.h"
#include "backend/auth/game_log_in.h"
#include "backend/transport/api_v2.h"
#include "core/codec/crypto.h"
#include "core/loading/loading_task_v2.h"
#include "core/text/translation.h"
#include "platform/base/log.h"

namespace ApiLoading {
namespace {

// Reading the id may also make it: on a first run `getUserDeviceId` creates and stores one here.
SocialAuthData getDeviceInfo() {
    const std::string id = ApiUserId::getUserDeviceId();
    return {.providerId = std::string(SocialAuthData::ID_DEVICE),
            .token = Crypto::hash64(id + ApiAuth::game().deviceIdKey()),
            .userId = id};
}

// The device comes last and is always there, so a player without a social log-in still sends one
// provider. With only an Apple log-in the list is Apple, device.
AuthenticationInformation getAllAuthData() {
    std::vector<SocialAuthData> providers;
    for (const auto& logIn : {ApiAuth::Instance().fbData, ApiAuth::Instance().appleLogInData}) {
        if (logIn) {
            providers.push_back(*logIn);
        }
    }
    providers.push_back(getDeviceInfo());
    return ApiV2::createAuthenticationInformation(std::move(providers));
}

Task<ApiAuthenticateResult> tryToAuthenticate() {
    try {
        co_return co_await ApiV2::Instance().authenticate(getAllAuthData());
    } catch (const std::exception& failure) {
        // An exception that got out would end `performApiAuth`; as `Failed` it leads to the
        // message and another attempt instead.
        Log::exception(failure);
        co_return ApiAuthenticateResult::Failed;
    }
}

void showNoInternetPopUp(CallbackVoid onClosed) {
    ApiAuth::game().showNoInternet(std::move(onClosed));
}

void askForUpdate(CallbackVoid onEnded) {
    ApiAuth::game().askForUpdate(std::move(onEnded));
}

} // namespace

AuthenticationInformation getAuthenticationWith(const SocialAuthData& logIn) {
    return ApiV2::createAuthenticationInformation({logIn, getDeviceInfo()});
}

Task<void> performApiAuth(Ref<ILoadingTaskContext> context) {
    while (true) {
        const ApiAuthenticateResult result = co_await tryToAuthenticate();
        if (result == ApiAuthenticateResult::Success) {
            co_return;
        }
        // The messages need their texts, and a log-in can fail before the translations are loaded.
        // An attempt that succeeds does not wait for them.
        co_await context->waitFor(Translation::loadingRequirement);
        if (result == ApiAuthenticateResult::UpdateNeeded) {
            co_await whenCalled(askForUpdate);
        } else {
            co_await whenCalled(showNoInternetPopUp);
        }
    }
}

} // namespace ApiLoading
