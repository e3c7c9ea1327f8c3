/*
 * Decides whether a prompt or notice is due and shows it. A mini route that has nothing to show
 * calls its callback at once; otherwise the callback travels with the pop-up and runs when the
 * player answers. Resetting the progress is the exception: on success the game reloads and the
 * callback is dropped.
 */
#include "popups/ui/prompt_routes.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_config.h"
#include "app/loading/load_game.h"
#include "app/scenes/game_scene.h"
#include "backend/auth/api_user_id.h"
#include "backend/pending/stored_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "backend/player/progress_loss.h"
#include "backend/transport/api_v2.h"
#include "core/util/is_package_installed.h"
#include "core/util/process_wide.h"
#include "economy/experience/experience_manager.h"
#include "popups/ui/message_designs.h"
#include "services/bridge/arbor_native.h"

namespace {

constexpr int MIN_LEVEL_TO_RATE = 3;

// Each notice has a type of its own so that processWide() keeps a separate flag for it; sharing
// one would let the first notice silence the other.
struct SettingsResetNotice {
    bool isShown = false;
};

struct DamagedActionsNotice {
    bool isShown = false;
};

/// How many launches must lie between two rate prompts.
int launchGap(int launch, bool isRated) {
    // The bracket follows the present launch, not the one of the last prompt. Unrated and last
    // asked at launch 18, the player needs more than 9 launches from launch 20 on, and is asked at
    // 28.
    if (launch < 20) {
        return isRated ? 9 : 4;
    }
    if (launch < 50) {
        return isRated ? 19 : 9;
    }
    if (launch < 100) {
        return isRated ? 39 : 19;
    }
    // From launch 100 on, rated or not makes no difference.
    return 49;
}

Task<void> resetProgress(Ref<GameScene> scene, CallbackVoid onFailure) {
    scene->loading().show();
    // The backend is reset first. If that fails, the local progress is still untouched and the
    // player can simply go on.
    const bool isReset = co_await ApiV2::Instance().resetProgress();
    scene->loading().hide();
    if (!isReset) {
        NoInternetPopUp::createWithCancel(*scene, std::move(onFailure));
        co_return;
    }
    LocalApi::Instance().resetProgress();
    LoadGame::reloadGame();
}

} // namespace

bool RateMiniRoute::isTimeToShow(int level, int launch) {
    if (level < MIN_LEVEL_TO_RATE) {
        return false;
    }
    const int lastShown = RateGamePopUp::getLastShownLaunch();
    // The gap must be exceeded, not just reached: unrated and last asked at launch 5, the player
    // is not due at 9, as 4 is not above 4, but is at 10.
    return lastShown == 0 || launch - lastShown > launchGap(launch, RateGamePopUp::isRated());
}

void RateMiniRoute::miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback) {
    if (!isTimeToShow(LevelManager::currentLevel(), Api::Instance().currentPlayer()->launch)) {
        callback();
        return;
    }
    // Set for the native review too, since which of the two appears is decided only in
    // startRateRoute().
    args.rateGamePopUpWasJustShown = true;
    startRateRoute(scene, std::move(callback));
}

void RateMiniRoute::startRateRoute(GameScene& scene, CallbackVoid callback) {
    // Marked before the two ways part, so that either one starts the wait for the next prompt.
    RateGamePopUp::markShown();
    // The native review reports no rating here, so the game is not marked as rated and the shorter
    // gap stays in force.
    if (ArborNative::tryToShowNativeReview()) {
        AnalyticsManager::Instance().logRateGameAction(RateType::Native_Rate_Opened);
        callback();
        return;
    }
    AnalyticsManager::Instance().logRateGameAction(RateType::Rate_Promt_Opened);
    RateGamePopUp::create(scene, callback, [callback] {
        AnalyticsManager::Instance().logRateGameAction(RateType::Rate_Clicked);
        RateGamePopUp::markRated();
        IsPackageInstalled::openStore(GameConfig::PackageId(),
                                      IsPackageInstalled::OpenMode::Review);
        callback();
    });
}

void UpdateGameRoute::startRoute(CallbackVoid callback) {
    // Closing and going to the store both continue with the callback, so this route does not hold
    // the player back.
    UpdateGamePopUp::create(*GameScene::activeScene(), callback, [callback] {
        IsPackageInstalled::openStore(GameConfig::PackageId(),
                                      IsPackageInstalled::OpenMode::StoreListing);
        callback();
    });
}

void UpdateGameRoute::miniRoute(GameScene&, MiniRouteParams&, CallbackVoid callback) {
    callback();
}

void ResetProgressRoute::startResetProgressRoute(GameScene& scene, CallbackVoid callback) {
    if (!ApiOnline::isOnline) {
        NoInternetPopUp::createWithCancel(scene, callback);
        return;
    }
    // The callback serves as the refusal and, after a yes, as the failure handler of
    // resetProgress(). The scene is held by a Ref because the answer comes later.
    ResetProgressConfirmationPopUp::create(
        scene, [scene = Ref(&scene), callback] { resetProgress(scene, callback); }, callback);
}

void SettingsResetRoute::miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback) {
    // The order matters: the flag is set only if there is something to tell, so an early pass
    // without a recovery does not use up the one showing in this process.
    if (!ApiUserId::wasRecovered() ||
        std::exchange(processWide<SettingsResetNotice>().isShown, true)) {
        callback();
        return;
    }
    ++args.shownPopupsCount;
    SettingsResetPopUp::create(scene, std::move(callback));
}

void DamagedActionsRoute::miniRoute(GameScene& scene, MiniRouteParams& args,
                                    CallbackVoid callback) {
    if (StoredPendingActions::damagedEntriesFound() == 0 ||
        std::exchange(processWide<DamagedActionsNotice>().isShown, true)) {
        callback();
        return;
    }
    ++args.shownPopupsCount;
    DamagedActionsPopUp::create(scene, std::move(callback));
}

void ProgressLossRoute::miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback) {
    // This route keeps no flag of its own, unlike the two above: telling the player only once
    // rests on take().
    const ProgressLoss loss = ProgressLoss::take();
    if (loss.kind == ProgressLoss::Kind::None) {
        callback();
        return;
    }
    ++args.shownPopupsCount;
    ProgressLossPopUp::create(scene, loss, std::move(callback));
}
