#pragma once

#include "app/scenes/in_game_event_info.h"
#include "app/scenes/loading_overlay.h"
#include "app/scenes/scene_layer.h"
#include "app/scenes/scene_type.h"
#include "app/scenes/task_controller_accessor.h"
#include "core/callbacks/signal.h"
#include "framework/subjects/subject_locker.h"

class GameStoreRoute;
class ILoadingTaskV2;
class PaymentRoute;
class PopUp;
class ProcessPendingPaymentsRoute;
class WorldTaskController;

/// A screen that fills the window: a `<gameScene>` layout named after its class. One scene is
/// active at a time; the next fades in over it and destroys it along with its pop-ups.
class GameScene : public ISceneLayer, public ISceneType, public IGameScene {
public:
    GameScene();
    ~GameScene() override;

    /// The scene that was opened last; null before the first.
    static GameScene* activeScene();
    bool isActiveScene() const { return activeScene() == this; }

    /// The task that loads, prepares and shows a scene, to be run behind the loading screen.
    /// `initScene` hands the new scene its parameters, just before its `onAwake`.
    template <class T>
    static Ref<ILoadingTaskV2> getOpenSceneLoadingTask(const std::string& name,
                                                       Callback<void(T&)> initScene,
                                                       CallbackVoid finalCallback = {}) {
        return createOpenTask(requestFor<T>(name, std::move(initScene)), std::move(finalCallback));
    }
    /// The same without the steps of `EverySceneLoading`.
    template <class T>
    static Ref<ILoadingTaskV2> getBasicOpenSceneLoadingTask(const std::string& name,
                                                            Callback<void(T&)> initScene,
                                                            CallbackVoid finalCallback = {}) {
        return createBasicOpenTask(requestFor<T>(name, std::move(initScene)),
                                   std::move(finalCallback));
    }

    /// Ends when the scene is destroyed.
    SubjectContextRef context() const { return this; }

    /// Counts what holds the in-game routes back: pop-ups, tutorials, route lists, the spinner.
    const SubjectLocker& routeLocker() const { return routeLocker_; }
    void blockInGameRoutes();
    /// Takes effect 200 ms later.
    void unblockInGameRoutes();
    /// Calls back once nothing blocks the routes; never, if the scene closes first.
    void planInGameRoute(CallbackVoid callback);

    /// Those that have not begun to hide, from the bottom up.
    const std::vector<Ref<PopUp>>& popUps() const { return popUps_; }
    void registerPopUp(PopUp& popUp);
    void unregisterPopUp(PopUp& popUp);
    Signal<Ref<PopUp>> signalOnPopUpOpened;

    /// The spinner.
    LoadingOverlay& loading() const { return *loading_; }
    ISceneLoadingWidget* loadingIndicator() override { return loading_.get(); }
    void showToast(const std::string& text) override;

    GameStoreRoute& gameStoreRoute();
    PaymentRoute& paymentRoute();
    ProcessPendingPaymentsRoute& processPendingPaymentsRoute();

    MergeSceneType mergeSceneType() const override { return MergeSceneType::Default; }
    /// The live event of the scene's task controller, or else of the main story line.
    CurrentEvent getEventInfo() const;
    /// Whether the world under its pop-ups may be replaced by a still picture.
    virtual bool canBakeAllPopUps() const { return false; }
    virtual bool shouldStartFromLaunch() const { return true; }

protected:
    // The life of a scene, in order.

    /// It is the active scene now, and has its parameters.
    virtual void onAwake() {}
    /// What must be loaded before it is shown, if anything.
    virtual Ref<ILoadingTaskV2> getBeforeStartLoadingTask();
    virtual void onStartBeforeVisible() {}
    /// Places its own layers. Called again, with a far higher depth, when it is being replaced.
    virtual void onSetSceneDepth(int /*depth*/) {}
    virtual void onStartFullyVisible() {}
    /// The first pop-up has opened (true), or the last has begun to hide (false).
    virtual void isPopUpActive(bool /*active*/) {}
    /// It stays on top to fade out, at that depth.
    virtual void onInverseFadeInDepthSet(int /*depth*/) {}
    virtual void onBeforeDestroy() {}

    virtual bool stayOnTopWhenAppear() const { return false; }
    /// True makes it fade out above its successor, which otherwise fades in above it.
    virtual bool stayOnTopWhenDisappear() const { return false; }

private:
    friend class SceneSwitchTask;

    struct OpenRequest {
        std::string name;
        SceneObject::Cast cast;
        Callback<void(GameScene&)> initScene;
    };

    template <class T>
    static OpenRequest requestFor(const std::string& name, Callback<void(T&)> initScene) {
        return {name, &SceneObject::castTo<T>,
                [initScene](GameScene& scene) { initScene(static_cast<T&>(scene)); }};
    }
    static Ref<ILoadingTaskV2> createOpenTask(OpenRequest request, CallbackVoid finalCallback);
    static Ref<ILoadingTaskV2> createBasicOpenTask(OpenRequest request, CallbackVoid finalCallback);

    void becomeActive();
    /// Holds the routes back while a lesson runs (game_scene_features.cpp).
    void blockRoutesDuringTutorials();
    void releaseRoutes();
    void destroyWithPopUps();

    OptionalChild<LoadingOverlay> loading_{this};
    SubjectLocker routeLocker_{this};
    std::vector<Ref<PopUp>> popUps_;
    Ref<GameStoreRoute> gameStoreRoute_;
    Ref<PaymentRoute> paymentRoute_;
    Ref<ProcessPendingPaymentsRoute> processPendingPaymentsRoute_;
};

namespace GameSceneExtensions {

/// Freezes the counters of the scene's top panel until the context ends; no lock if it has none.
SubjectLocker::Lock blockAutoUpdate(GameScene& scene, const SubjectContextRef& context);
/// Empty unless the scene shows a line of episodes.
Ref<WorldTaskController> tryGetWorldTaskController(const GameScene& scene);

} // namespace GameSceneExtensions
