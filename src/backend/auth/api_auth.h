#pragma once

#include "core/callbacks/callbacks.h"
#include "framework/patterns/manager.h"
#include "platform/base/callback.h"
#include "services/social/social_auth_data.h"

class IGameLogIn;
class ILoadingTaskV2;
class LoadingRequirement;

/// The part of loading that connects to the backend and then starts the managers, at start-up and
/// at every reload. It also keeps the player's social log-ins, which outlive a reload.
class ApiAuth : public Singleton<ApiAuth> {
public:
    /// "BackendLoading": finished once the backend has accepted the log-in.
    static const LoadingRequirement& loadingRequirement();
    /// The roof's part of the log-in, given once at start-up.
    static void setGame(const IGameLogIn& game);
    static const IGameLogIn& game();

    /// The list "ApiAuth": connects, loads the managers, runs `finalTask`, then calls back.
    Ref<ILoadingTaskV2> getLoadingTask(Ref<ILoadingTaskV2> finalTask, CallbackVoid callback = {});
    /// Drops the player and the managers, and runs that list again behind the loading screen.
    void reAuthenticateUsingData(Ref<ILoadingTaskV2> finalTask, CallbackVoid callback = {});

    /// True from the first task of that list to its last.
    bool isGameLoadingInProcess() const { return isGameLoadingInProcess_; }
    bool isSocialLoggedIn() const { return fbData.has_value(); }
    bool isLoggedIn() const { return fbData || appleLogInData; }
    /// The next authentication carries the social network's log-in, or no longer does.
    void makeSocialLoggenIn(SocialAuthData data) { fbData = std::move(data); }
    void makeSocialLoggedOut() { fbData.reset(); }

    std::optional<SocialAuthData> fbData;
    std::optional<SocialAuthData> appleLogInData;

private:
    bool isGameLoadingInProcess_ = false;
};
