#include "framework/patterns/route_base.h"

#include "core/util/process_wide.h"

namespace {

/// Whoever starts a route lets go of it, and signals do not hold their listeners' owners.
struct RunningRoutes {
    std::vector<Ref<RouteRun>> routes;
};

} // namespace

void RouteRun::begin() {
    if (!callbackCalled_) {
        processWide<RunningRoutes>().routes.emplace_back(this);
    }
    performFirstAction();
}

void RouteRun::end(const CallbackVoid& answer) {
    if (std::exchange(callbackCalled_, true)) {
        return;
    }
    std::erase(processWide<RunningRoutes>().routes, this);
    onEnd();
    answer();
    context_.unsubscribeAll();
}
