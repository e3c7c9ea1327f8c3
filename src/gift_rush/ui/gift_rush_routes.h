#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/object.h"
#include "platform/base/weak.h"

class GameScene;
class GiftRushMainPopUp;
struct MiniRouteParams;

/// The map's start route of Gift Rush: it starts a due event, or shows the running one.
namespace GiftRushEventRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

} // namespace GiftRushEventRoute

/// Opens Gift Rush and claims a gift the way its kind asks: a tap, a video or a purchase. By
/// itself it opens once a process, and not at the first start after the launch; the sticker's
/// request always opens it. The callback runs once, when the pop-up has gone or was not shown.
class GiftRushMainPopUpRoute final : public Object {
public:
    static void startRoute(GameScene& scene, CallbackVoid callback, bool forced);

    GiftRushMainPopUpRoute(GameScene& scene, CallbackVoid callback, bool forced)
        : scene_(&scene), callback_(std::move(callback)), forcedOpenPopUp_(forced) {}

private:
    bool canShowPopUp() const;
    void openPopUp();
    void onPopUpOpened(GiftRushMainPopUp& popUp);
    void claim(int index);
    void callCallback();

    Weak<GameScene> scene_;
    CallbackVoid callback_;
    bool forcedOpenPopUp_ = false;
};
