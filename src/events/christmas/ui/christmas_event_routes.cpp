#include "events/christmas/ui/christmas_event_routes.h"

#include "app/routes/route.h"
#include "app/scenes/map_scene.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/ui/christmas_event_button.h"
#include "events/christmas/ui/christmas_event_pop_up.h"
#include "popups/ui/reward_pop_up.h"

namespace {

ChristmasEventManager& christmas() {
    return ChristmasEventManager::Instance();
}

bool isMap(const GameScene& scene) {
    return MapScene::active() == &scene && ChristmasEventManager::hasInstance();
}

} // namespace

void ChristmasInitialGiftRoute::miniRoute(GameScene& scene, MiniRouteParams& args,
                                          CallbackVoid callback) {
    if (!isMap(scene) || !christmas().isEventActive() || christmas().isInitialRewardObtained() ||
        !args.canShowPopup()) {
        return callback();
    }
    ++args.shownPopupsCount;
    showPopUp(
        scene, christmas().eventReward().initialReward.benefit,
        [callback] {
            christmas().getInitialReward();
            callback();
        },
        callback);
}

void ChristmasInitialGiftRoute::showPopUp(GameScene& scene, const TransactionBenefit& benefit,
                                          CallbackVoid callback, CallbackVoid onDropped) {
    RewardPopUp::createPopUp(
        scene, {.benefit = benefit, .rewardLayout = RewardLayout::ChristmasEvent},
        [callback](RewardPopUp& popUp) { popUp.signalContinueClick.AddListener(&popUp, callback); },
        std::move(onDropped));
}

void ChristmasEventRoute::miniRoute(GameScene& scene, MiniRouteParams& args,
                                    CallbackVoid callback) {
    if (!isMap(scene) || !christmas().isEventActive() || christmas().isFinalRewardObtained()) {
        return callback();
    }
    ChristmasEventButton::createOrRefresh(*MapScene::active());
    if (!args.canShowPopup()) {
        return callback();
    }
    ++args.shownPopupsCount;
    // A stage reward that a closed game never granted is shown by the pop-up as it opens; the
    // last one comes with nothing left to buy, when the pop-up would not open by itself.
    openPopUp(std::move(callback), christmas().checkForRewards().has_value());
}

void ChristmasEventRoute::openPopUp(CallbackVoid callback, bool forceOpenPopup) {
    if (!ChristmasEventManager::hasInstance() || (!forceOpenPopup && !christmas().canShowPopUp())) {
        if (callback) {
            callback();
        }
        return;
    }
    ChristmasEventPopUp::createPopUp(callback);
}
