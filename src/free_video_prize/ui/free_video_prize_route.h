#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/object.h"
#include "platform/base/task.h"

class FreeVideoPrizePopUp;
class GameScene;
struct MiniRouteParams;

/// The offer's flow: its pop-up, the info and back, the video, and the pop-up of the prize won.
/// The callback runs once, when the flow ends.
class FreeVideoPrizeRoute final : public Object {
public:
    /// The map's start route: it starts an offer when one is due, and announces a running one once
    /// a process.
    static void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
    static void startRoute(CallbackVoid callback);

    explicit FreeVideoPrizeRoute(CallbackVoid callback) : lastCallback_(std::move(callback)) {}

private:
    void openFreeVideoPrizePopUp();
    void openFreeVideoPrizeInfoPopUp();
    Task<void> watchRewardedVideo(Ref<FreeVideoPrizePopUp> popUp);
    void openRewardsPopUp();
    void callCallback();

    CallbackVoid lastCallback_;
    bool isWatching_ = false;
};
