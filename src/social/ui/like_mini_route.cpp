/*
 * Offers the like pop-up as one step in a chain of routes that share a MiniRouteParams. The checks
 * come first, then the marks in args and LikeGamePopUp, then the pop-up. If nothing is to be
 * shown, the callback runs at once.
 */
#include "social/ui/like_mini_route.h"

#include "economy/experience/experience_manager.h"
#include "popups/ui/message_designs.h"

bool LikeMiniRoute::isTimeToShow(const MiniRouteParams& args) {
    const int level = LevelManager::currentLevel();
    // Both level bounds are inclusive: 16 and 49 pass, 15 and 50 do not.
    return !args.freshStart && !args.inviteFriendsPopUpWasJustShown &&
           !args.rateGamePopUpWasJustShown && level >= MIN_LEVEL && level <= MAX_LEVEL &&
           !LikeGamePopUp::isShown() && !LikeGamePopUp::isLiked();
}

void LikeMiniRoute::miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback) {
    if (!isTimeToShow(args) || !args.canShowPopup()) {
        callback();
        return;
    }
    args.likePopUpWasJustShown = true;
    ++args.shownPopupsCount;
    LikeGamePopUp::markShown();
    startLikeRoute(scene, std::move(callback));
}

void LikeMiniRoute::startLikeRoute(GameScene& scene, CallbackVoid callback) {
    LikeGamePopUp::create(scene, callback, [callback] {
        LikeGamePopUp::markLiked();
        openGameGroup();
        callback();
    });
}
