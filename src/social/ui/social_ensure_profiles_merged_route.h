#pragma once

#include "backend/auth/merge_profile_result.h"
#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"
#include "platform/base/weak.h"
#include "services/social/social_auth_data.h"

class GameScene;
class ILoadingTaskV2;

/// Makes sure that a social log-in and this device lead to one player record. The backend joins
/// them when it can; otherwise the player chooses the record to keep. The social user id whose
/// merge is settled is remembered, so that each account is checked once.
class SocialEnsureProfilesMergedRoute : public Object {
public:
    static constexpr std::string_view MERGED_PROFILE_KEY = "merged.profile";

    struct Result {
        bool success = false;
        /// The player record was replaced, and the game must load again.
        bool isReloginRequired = false;
    };

    /// The step of the server connection: empty when the stored social log-in is merged already.
    static Ref<ILoadingTaskV2> getSocialEnsureProfileMergedLoadingTask();
    static Task<Result> startRoute(OptionalAuthData socialData);

    static bool isProfileMerged(const OptionalAuthData& socialData);
    static std::string getMergedProfileId();
    static void setMergedProfileId(std::string_view id);
    /// A new log-in, or a log-out: the next check runs again.
    static void onLogIn();
    static void onLogOut();
    static void onSuccessAuth(const SocialAuthData& socialData);

    SocialEnsureProfilesMergedRoute(Weak<GameScene> scene, SocialAuthData fbData,
                                    Callback<void(Result)> finalCallback);

    void startCheck();
    void runHardMerge(MergeProfileDiff chosen);
    /// Ends the check once; later calls do nothing.
    void onEnd(Result result);
    void onCancel() { onEnd({}); }

private:
    friend Task<void> softMerge(Ref<SocialEnsureProfilesMergedRoute> route);
    friend Task<void> hardMerge(Ref<SocialEnsureProfilesMergedRoute> route,
                                MergeProfileDiff chosen);
    friend Task<void> refreshCurrentPlayerAndFinish(Ref<SocialEnsureProfilesMergedRoute> route);

    void performProfileMerge(const MergeProfileResult& result);
    void showMergePopUp(const MergeProfileResult& result);
    void offerRetry(CallbackVoid retry);
    void saveProfileMergedSuccessfully();
    void showOverlay(bool isShown);

    Weak<GameScene> scene_;
    SocialAuthData fbData_;
    Callback<void(Result)> finalCallback_;
};
