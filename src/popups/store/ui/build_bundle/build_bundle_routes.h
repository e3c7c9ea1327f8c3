#pragma once

#include "app/routes/route.h"
#include "framework/patterns/route_base.h"
#include "platform/base/task.h"
#include "platform/base/weak.h"

class GameScene;
class PopUp;

/// The chest chooser, from the store or the main pop-up; it ends when the player closes it or
/// when the purchase it started has ended.
class ChooseBundleChestsPopUpRoute final : public RouteBase<void> {
public:
    static void startRoute(GameScene& scene, CallbackVoid callback);
    /// What the bundle is.
    static void startInfoRoute(GameScene& scene, CallbackVoid callback);

private:
    void performFirstAction() override;

    Weak<GameScene> activeScene_;
    bool isInfo_ = false;
};

/// The Fashion bundle on its own, once a process from the map, for players who know it.
class BuildBundleMainPopUpRoute final : public RouteBase<void> {
public:
    static void startRoute(GameScene& scene, CallbackVoid callback);
    /// A step of the map's start routes.
    static void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
    /// Buys the complete bundle, hiding the pop-up first; nothing without one. The server counts
    /// the purchase with its grant.
    static Task<void> buyRoyalBundle(Ref<PopUp> popUp);

    /// The start route has shown it in this process.
    static bool isPopUpShownOnStart;

private:
    void performFirstAction() override;

    Weak<GameScene> activeScene_;
};
