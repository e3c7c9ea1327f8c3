#pragma once

#include "app/routes/route.h"

#include <vector>

/// Plays a list of routes one after another, and holds the active scene's other routes back
/// meanwhile. Invalid server time skips the rest; a closed scene ends the run without a callback.
namespace MiniRouteRunner {

void startRoutes(GameScene& scene, std::vector<Route> routes, CallbackVoid callback = {});
void startMiniRoute(GameScene& scene, const Ref<MiniRouteParams>& args,
                    const std::vector<MiniRoute>& routes, CallbackVoid callback = {});

/// Each step is called with the scene, the purchase's parameters and its callback.
template <class Parameters, class Step>
void startConfirmationResultRoutes(GameScene& scene, const Parameters& parameters,
                                   const std::vector<Step>& steps, CallbackVoid callback = {}) {
    std::vector<Route> routes;
    for (const Step& step : steps) {
        routes.emplace_back([=](GameScene& on, CallbackVoid done) { step(on, parameters, done); });
    }
    startRoutes(scene, std::move(routes), std::move(callback));
}

} // namespace MiniRouteRunner
