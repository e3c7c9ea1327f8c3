#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/named_enum.h"
#include "platform/base/object.h"

class GameScene;
struct MiniRouteParams;

NAMED_ENUM(WeekendSaleRoutePlacement, OnWeekendSaleStart, OnEventButtonClick);

/// Starts a weekend sale on the map and announces it, and leads from the announcement or the
/// sticker into the store. Its callback runs once: after the announcement is closed, or when the
/// store route ends.
class WeekendSaleEventRoute final : public Object {
public:
    /// The map's start route.
    static void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
    static void startRoute(WeekendSaleRoutePlacement placement, CallbackVoid callback);

    explicit WeekendSaleEventRoute(CallbackVoid callback) : lastCallback_(std::move(callback)) {}
    void start(WeekendSaleRoutePlacement placement);

private:
    void openStartPopUp();
    void openStorePopUp();
    void callCallback();

    CallbackVoid lastCallback_;
};
