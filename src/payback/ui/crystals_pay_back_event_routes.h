#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/object.h"
#include "platform/base/weak.h"

class CrystalsPayBackEventPopUp;
class GameScene;
struct MiniRouteParams;

/// The map's start route of Crystals Payback: it starts a due event, and offers a payback that
/// waits to be collected at every visit.
namespace CrystalsPayBackEventRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

} // namespace CrystalsPayBackEventRoute

/// Opens the payback, and collects it when the pop-up asks. By itself it opens once a process,
/// and not at the first start after the launch; a forced request always opens it. The callback
/// runs once, when the pop-up has gone or was not shown.
class CrystalsPayBackEventPopUpRoute final : public Object {
public:
    static void startRoute(GameScene& scene, CallbackVoid callback, bool forced);

    CrystalsPayBackEventPopUpRoute(GameScene& scene, CallbackVoid callback, bool forced)
        : scene_(&scene), callback_(std::move(callback)), forcedOpenPopUp_(forced) {}

private:
    bool canShowPopUp() const;
    void openPopUp();
    void onPopUpOpened(CrystalsPayBackEventPopUp& popUp);
    void callCallback();

    Weak<GameScene> scene_;
    CallbackVoid callback_;
    bool forcedOpenPopUp_ = false;
};
