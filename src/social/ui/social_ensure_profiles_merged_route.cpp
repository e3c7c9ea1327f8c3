/*
 * Checks a social log-in against this device's player record and ends with one Result. The check
 * starts with softMerge: a joined record is saved as settled and refreshed, an undecided one goes
 * to the pop-up, whose choice runs hardMerge. A failed request offers a retry of the same step.
 * The paths meet in onEnd, which passes the result to finalCallback_ and so completes the task
 * that startRoute returned. The free coroutines and the pop-up callbacks hold a Ref to the route,
 * which keeps it alive between steps.
 */
#include "social/ui/social_ensure_profiles_merged_route.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/loading_overlay.h"
#include "backend/auth/api_auth.h"
#include "backend/auth/api_loading.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/transport/api_v2.h"
#include "core/loading/loading_task_v2.h"
#include "core/storage/key_value.h"
#include "platform/base/log.h"
#include "popups/ui/message_designs.h"
#include "social/ui/merge_profiles_pop_up.h"

using Route = SocialEnsureProfilesMergedRoute;

namespace {

constexpr float REFRESH_TIMEOUT_SECONDS = 8;

} // namespace

// An empty result after the request means that it threw, which is not the same as an answer
// without a merge: the first offers a retry, the second lets the player choose.
Task<void> softMerge(Ref<Route> route) {
    route->showOverlay(true);
    std::optional<MergeProfileResult> result;
    try {
        result = co_await ApiV2::Instance().softMergeProfile(
            ApiLoading::getAuthenticationWith(route->fbData_));
    } catch (const std::exception& failure) {
        Log::exception(failure);
    }
    route->showOverlay(false);
    if (result) {
        route->performProfileMerge(*result);
    } else {
        route->offerRetry([route] { route->startCheck(); });
    }
}

Task<void> hardMerge(Ref<Route> route, MergeProfileDiff chosen) {
    route->showOverlay(true);
    std::optional<MergeProfileResult> result;
    try {
        result = co_await ApiV2::Instance().hardMergeProfile(
            ApiLoading::getAuthenticationWith(route->fbData_), chosen);
    } catch (const std::exception& failure) {
        Log::exception(failure);
    }
    route->showOverlay(false);
    // An answer without a merge counts as a failure here, since the player has already chosen. The
    // retry sends the same choice again and does not reopen the pop-up.
    if (result && result->merge) {
        route->saveProfileMergedSuccessfully();
        route->onEnd({.success = true, .isReloginRequired = true});
    } else {
        route->offerRetry([route, chosen] { route->runHardMerge(chosen); });
    }
}

Task<void> refreshCurrentPlayerAndFinish(Ref<Route> route) {
    route->showOverlay(true);
    try {
        co_await ApiPendingActions::Instance().updatePlayerFromBackendAsync(
            REFRESH_TIMEOUT_SECONDS);
    } catch (const std::exception& failure) {
        // A failed refresh is only logged: the merge is settled by now, so the route still ends in
        // success.
        Log::exception(failure);
    }
    route->showOverlay(false);
    route->onEnd({.success = true});
}

namespace {

/// A cancelled check lets the start go on with this device's record, and runs again next time.
Task<void> runStartUpCheck(OptionalAuthData social) {
    co_await Route::startRoute(std::move(social));
}

} // namespace

Ref<ILoadingTaskV2> Route::getSocialEnsureProfileMergedLoadingTask() {
    return LoadingTaskV2::createDelayed([]() -> Ref<ILoadingTaskV2> {
        // Read inside the lambda, so the decision uses the log-in stored when the lambda runs, not
        // when the task was made.
        const OptionalAuthData social = ApiAuth::Instance().fbData;
        if (isProfileMerged(social)) {
            return LoadingTaskV2::empty();
        }
        return LoadingTaskV2::create("SocialEnsureProfilesMerged",
                                     [social] { return runStartUpCheck(social); });
    });
}

Task<Route::Result> Route::startRoute(OptionalAuthData socialData) {
    if (isProfileMerged(socialData)) {
        return completedTask(Result{.success = true});
    }
    return whenCalled<Result>([&socialData](const Completion<Result>& done) {
        const auto route = makeRef<Route>(GameScene::activeScene(), *socialData,
                                          [done](Result result) { done.complete(result); });
        route->startCheck();
    });
}

bool Route::isProfileMerged(const OptionalAuthData& socialData) {
    // No log-in means nothing to merge. With "A" remembered, a log-in as "A" is merged and one as
    // "B" is not. One id is kept, so settling "B" replaces "A".
    return !socialData || getMergedProfileId() == socialData->userId;
}

std::string Route::getMergedProfileId() {
    return KeyValue::readString(MERGED_PROFILE_KEY);
}

void Route::setMergedProfileId(std::string_view id) {
    KeyValue::writeString(MERGED_PROFILE_KEY, id);
}

void Route::onLogIn() {
    setMergedProfileId("");
}

void Route::onLogOut() {
    setMergedProfileId("");
}

// Records the id as settled without asking the backend; an empty id leaves the stored one as it
// was.
void Route::onSuccessAuth(const SocialAuthData& socialData) {
    if (!socialData.userId.empty()) {
        setMergedProfileId(socialData.userId);
    }
}

Route::SocialEnsureProfilesMergedRoute(Weak<GameScene> scene, SocialAuthData fbData,
                                       Callback<void(Result)> finalCallback)
    : scene_(std::move(scene)), fbData_(std::move(fbData)),
      finalCallback_(std::move(finalCallback)) {}

void Route::startCheck() {
    softMerge(this);
}

void Route::runHardMerge(MergeProfileDiff chosen) {
    hardMerge(this, std::move(chosen));
}

void Route::onEnd(Result result) {
    // Emptied before the call, so a callback that leads back here finds nothing to run.
    if (auto callback = std::exchange(finalCallback_, {})) {
        callback(result);
    }
}

void Route::performProfileMerge(const MergeProfileResult& result) {
    if (result.merge) {
        saveProfileMergedSuccessfully();
        refreshCurrentPlayerAndFinish(this);
        return;
    }
    showMergePopUp(result);
}

void Route::showMergePopUp(const MergeProfileResult& result) {
    // The scene that started the check may be gone by now; the active one then carries the pop-up.
    // With neither, the route has to be cancelled, or its caller would go on waiting.
    GameScene* scene = scene_.get() ? scene_.get() : GameScene::activeScene();
    if (!scene) {
        onCancel();
        return;
    }
    MergeProfilesPopUp::createPopUp(
        *scene, result,
        [route = Ref(this)](MergeProfilesPopUp& popUp) {
            popUp.signalOnLoadClick.AddListener(
                &popUp, [route](const MergeProfileDiff& chosen) { route->runHardMerge(chosen); });
            popUp.signalOnClose.AddListener(&popUp, [route] { route->onCancel(); });
        },
        [route = Ref(this)] { route->onCancel(); });
}

void Route::offerRetry(CallbackVoid retry) {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        onCancel();
        return;
    }
    NoInternetPopUp::createWithRetry(*scene, std::move(retry),
                                     [route = Ref(this)] { route->onCancel(); });
}

void Route::saveProfileMergedSuccessfully() {
    setMergedProfileId(fbData_.userId);
}

void Route::showOverlay(bool isShown) {
    if (GameScene* scene = scene_.get()) {
        isShown ? scene->loading().show() : scene->loading().hide();
    }
}
