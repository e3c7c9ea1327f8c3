/*
 * Plays routes in order as a coroutine: each step gets a done callback, and the next starts only
 * once it is called. The scene active at the start, which must exist, carries the block and
 * decides whether the run goes on, even if another scene was passed in. Mini routes are wrapped as
 * plain routes that share one parameter object.
 */
#include "app/routes/mini_route_runner.h"

#include "app/scenes/game_scene.h"
#include "framework/time/backend_time.h"
#include "platform/base/log.h"

namespace {

Task<void> runRoutes(Ref<GameScene> scene, std::vector<Route> routes, CallbackVoid callback) {
    const Ref<GameScene> watched = GameScene::activeScene();
    watched->blockInGameRoutes();
    for (const Route& route : routes) {
        // Leaving the loop, unlike the return below, still lifts the block and calls back.
        if (!BackendTime::isTimeValid()) {
            break;
        }
        co_await whenCalled([&](const Completion<>& done) {
            // A step that throws must not hold the scene's routes for ever.
            if (!Log::guard([&] { route(*scene, done); })) {
                done();
            }
        });
        if (watched->isGone()) {
            co_return;
        }
    }
    watched->unblockInGameRoutes();
    callback();
}

} // namespace

void MiniRouteRunner::startRoutes(GameScene& scene, std::vector<Route> routes,
                                  CallbackVoid callback) {
    runRoutes(&scene, std::move(routes), std::move(callback));
}

void MiniRouteRunner::startMiniRoute(GameScene& scene, const Ref<MiniRouteParams>& args,
                                     const std::vector<MiniRoute>& routes, CallbackVoid callback) {
    std::vector<Route> steps;
    for (const MiniRoute& route : routes) {
        steps.emplace_back([=](GameScene& on, CallbackVoid done) {
            // Read when the step's turn comes, so a flag set by step 2 reduces step 3 to a bare
            // call of done.
            if (args->skipsTheRest) {
                done();
            } else {
                route(on, *args, done);
            }
        });
    }
    startRoutes(scene, std::move(steps), std::move(callback));
}
