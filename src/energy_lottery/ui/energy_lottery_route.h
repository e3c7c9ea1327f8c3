#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/object.h"

class EnergyLotteryPopUp;
class GameScene;
struct MiniRouteParams;

/// Opens the lottery when a scratch is open. From the map's start routes it opens by itself once
/// a device day; the energy counter, the energy pop-up's panel and the debug panel open it
/// whenever there is something to scratch. It ends with whether it showed the pop-up.
class EnergyLotteryRoute final : public Object {
public:
    /// The map's start route.
    static void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
    static bool canAutoOpenPopUp();
    static void startRoute(bool canOpenPopUp, Callback<void(bool)> callback);

    EnergyLotteryRoute(bool canOpenPopUp, Callback<void(bool)> callback)
        : canOpenPopUp_(canOpenPopUp), callback_(std::move(callback)) {}

private:
    void performFirstAction();
    void openPopUp();
    void end(bool shown);

    bool canOpenPopUp_ = false;
    Callback<void(bool)> callback_;
};
