#pragma once

#include "app/scenes/scene_type.h"
#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/object.h"

#include <limits>

class GameScene;

/// What the steps of one run of start routes tell each other. A step that shows a pop-up asks
/// `canShowPopup` first, and counts it.
struct MiniRouteParams : Object {
    bool canShowPopup() const { return shownPopupsCount < maxShownPopupsCount; }

    /// The first run in this process.
    bool freshStart = false;
    bool rateGamePopUpWasJustShown = false;
    bool likePopUpWasJustShown = false;
    bool inviteFriendsPopUpWasJustShown = false;
    bool dailyBonusWasJustShown = false;
    int maxShownPopupsCount = std::numeric_limits<int>::max();
    int shownPopupsCount = 0;
    MergeSceneType currentSceneType = MergeSceneType::Default;
    /// A step has taken the place of the steps after it, which are skipped. It still calls back,
    /// or the scene's other routes would wait for the run to end.
    bool skipsTheRest = false;
};

/// One step of game flow, which may show pop-ups and must call back when it is done.
using Route = Callback<void(GameScene& scene, CallbackVoid callback)>;
/// One of the steps that run when a scene has opened.
using MiniRoute = Callback<void(GameScene& scene, MiniRouteParams& args, CallbackVoid callback)>;
