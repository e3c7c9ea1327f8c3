/*
 * Passes a flight on to the viewer of whichever scene is active. The viewer is looked up at each
 * call, so none is kept beyond its scene.
 */
#include "app/prizes/prize_flights.h"

#include "app/prizes/transaction_item.h"
#include "app/scenes/game_scene.h"

namespace {

// Null if the active scene takes no prizes or has no viewer; both callers then return a finished
// task.
ISceneFlyAnimationViewer* activeViewer() {
    auto* scene = dynamic_cast<IScenePrizeDestinations*>(GameScene::activeScene());
    return scene ? scene->flyAnimationViewer() : nullptr;
}

} // namespace

Task<void> PrizeDestinations::startAnimation(Ref<ITransactionItem> item,
                                             SceneAnimationViewerParams args) {
    ISceneFlyAnimationViewer* viewer = activeViewer();
    return viewer ? viewer->startAnimation(std::move(item), std::move(args)) : completedTask();
}

Task<void> PrizeDestinations::startReverseAnimation(Ref<ITransactionItem> item,
                                                    SceneAnimationViewerParams args) {
    ISceneFlyAnimationViewer* viewer = activeViewer();
    return viewer ? viewer->startReverseAnimation(std::move(item), std::move(args))
                  : completedTask();
}
