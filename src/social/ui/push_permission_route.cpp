/*
 * Requests the notification permission at launch and from the map's chain of start routes, unless
 * it is already given. No answer is awaited or passed on: the callback runs on every path, so the
 * chain goes on whatever the player decides.
 */
#include "social/ui/push_permission_route.h"

#include "core/util/process_wide.h"
#include "economy/experience/experience_manager.h"
#include "platform/base/log.h"
#include "services/notifications/push_notifications.h"

namespace {

constexpr int MIN_LEVEL_TO_ASK = 4;

struct PushPermissionState {
    bool askedInSession = false;
};

void askNonInteractive() {
    if (!PushSupport::hasGivenPermissions()) {
        PushSupport::askForPermissions();
    }
}

} // namespace

void PushPermissionRoute::onLaunch() {
    askNonInteractive();
}

void PushPermissionRoute::checkPushPermissions(const CallbackVoid& callback) {
    // A reference into process-wide state, so the flag outlives the scene and the route call.
    bool& askedInSession = processWide<PushPermissionState>().askedInSession;
    if (askedInSession || PushSupport::hasGivenPermissions()) {
        askedInSession = true;
    } else {
        askNonInteractive();
        Log::info("Non interactive ready");
    }
    callback();
}

void PushMiniRoute::miniRoute(GameScene&, MiniRouteParams& args, CallbackVoid callback) {
    // Level 3 is passed over; level 4 is the first to be asked.
    if (LevelManager::currentLevel() < MIN_LEVEL_TO_ASK || args.freshStart) {
        return callback();
    }
    PushPermissionRoute::checkPushPermissions(callback);
}
