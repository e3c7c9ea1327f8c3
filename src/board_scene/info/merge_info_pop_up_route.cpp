/*
 * Keeps one process-wide record of the route through info pop-ups, so that several openings end in
 * one round of callbacks. startRoute queues the caller's callback and asks for a pop-up; onOpened
 * hides the one before it. onClose drains the queue, and so does onDropped when no other pop-up is
 * left.
 */
#include "board_scene/info/merge_info_pop_up_route.h"

#include "analytics/analytics_manager.h"
#include "app/scenes/game_scene.h"
#include "board_scene/info/merge_info_pop_up.h"
#include "core/util/process_wide.h"

namespace {

/// The walk from item to item that the player is on.
struct ActiveRoute {
    Weak<GameScene> scene;
    Weak<MergeInfoPopUp> lastPopUp;
    std::vector<CallbackVoid> callbacks;
};

ActiveRoute& activeRoute() {
    return processWide<ActiveRoute>();
}

void onClose() {
    // The record is emptied before the callbacks run, so one that starts a new route does not
    // change the list being walked.
    for (const CallbackVoid& callback : std::exchange(activeRoute(), {}).callbacks) {
        callback();
    }
}

void onOpened(MergeInfoPopUp& popUp, const MergeItem& item) {
    if (const auto replaced = std::exchange(activeRoute().lastPopUp, &popUp).lock()) {
        replaced->hide();
    }
    popUp.init(item);
    popUp.signalOnClose.AddListener(&popUp, onClose);
}

void onDropped() {
    // While a pop-up lives or another is opening, the callbacks wait for that one.
    if (!activeRoute().lastPopUp && !PopUp::isOpenPending()) {
        onClose();
    }
}

} // namespace

void MergeInfoPopUpRoute::startRoute(const MergeItem& item, const CurrentEvent& eventInfo,
                                     CallbackVoid callback) {
    GameScene* scene = GameScene::activeScene();
    if (activeRoute().scene != scene) {
        // A pop-up that went with its scene was never closed.
        activeRoute() = {scene, nullptr, {}};
    }
    activeRoute().callbacks.push_back(std::move(callback));
    PopUp::openPopUp<MergeInfoPopUp>(
        *scene, "MergeInfoPopUp", [&item](MergeInfoPopUp& popUp) { onOpened(popUp, item); },
        onDropped);
    AnalyticsManager::Instance().logOpenItemInfo(item, eventInfo);
}
