/*
 * Holds the event's two steps of the map's start and the ways to open its pop-ups. A step that has
 * nothing to show calls its callback at once, and otherwise hands it to the pop-up, so that the
 * caller can go on. The initial gift and the stage rewards share one helper, which takes the
 * continue click and a failed opening as separate callbacks.
 */
#include "events/christmas/ui/christmas_event_routes.h"

#include "app/routes/route.h"
#include "app/scenes/map_scene.h"
#include "core/text/translation.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/ui/christmas_event_button.h"
#include "events/christmas/ui/christmas_event_pop_up.h"
#include "popups/ui/reward_pop_up.h"

namespace {

ChristmasEventManager& christmas() {
    return ChristmasEventManager::Instance();
}

// Also makes sure the manager exists, so the routes must test this before their other conditions,
// which call christmas().
bool isMap(const GameScene& scene) {
    return MapScene::active() == &scene && ChristmasEventManager::hasInstance();
}

void showRewardPopUp(GameScene& scene, const TransactionBenefit& benefit,
                     std::optional<std::string> message, CallbackVoid callback,
                     CallbackVoid onDropped) {
    RewardPopUp::createPopUp(
        scene,
        {.benefit = benefit,
         .rewardLayout = RewardLayout::ChristmasEvent,
         .message = std::move(message)},
        [callback](RewardPopUp& popUp) { popUp.signalContinueClick.AddListener(&popUp, callback); },
        std::move(onDropped));
}

/// The layout's own text greets the player with the initial gift; a stage says how far the
/// purchases have come, and the last one that the shop is bought out.
std::string stageRewardText(const ChristmasEventReward& reward) {
    const std::vector<ChristmasEventReward>& stages = christmas().eventReward().eventStageRewards;
    // The last stage is recognised by its level. With no stages back() must not be called, so the
    // emptiness test comes first and the text with the count is used.
    if (!stages.empty() && stages.back().level == reward.level) {
        return Translation::_("You bought every gift in the shop! Here is your Grand Prize.");
    }
    return Translation::_("Christmas gifts bought: {count}! Here is the prize of this stage.",
                          {{"count", reward.purchasesToReach}});
}

} // namespace

void ChristmasInitialGiftRoute::miniRoute(GameScene& scene, MiniRouteParams& args,
                                          CallbackVoid callback) {
    if (!isMap(scene) || !christmas().isEventActive() || christmas().isInitialRewardObtained() ||
        !args.canShowPopup()) {
        return callback();
    }
    ++args.shownPopupsCount;
    // The gift is granted only on continue. A pop-up that cannot open gets the bare callback, so
    // the start goes on with the gift ungranted.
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
    showRewardPopUp(scene, benefit, std::nullopt, std::move(callback), std::move(onDropped));
}

void ChristmasEventRoute::miniRoute(GameScene& scene, MiniRouteParams& args,
                                    CallbackVoid callback) {
    if (!isMap(scene) || !christmas().isEventActive() || christmas().isFinalRewardObtained()) {
        return callback();
    }
    // Comes before the question whether a pop-up may be shown, so the sticker is there even when
    // the limit is used up.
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
    // Forcing skips only the canShowPopUp test; without a manager nothing opens. The callback can
    // be empty, as from the sticker's click, so it is tested before the call.
    if (!ChristmasEventManager::hasInstance() || (!forceOpenPopup && !christmas().canShowPopUp())) {
        if (callback) {
            callback();
        }
        return;
    }
    ChristmasEventPopUp::createPopUp(callback);
}

void ChristmasEventRoute::showStageReward(GameScene& scene, const ChristmasEventReward& reward,
                                          CallbackVoid callback) {
    // Nothing is passed for a failed opening, so the callback does not come then and the caller's
    // grant is not made.
    showRewardPopUp(scene, reward.benefit, stageRewardText(reward), std::move(callback), {});
}
