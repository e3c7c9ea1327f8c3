/*
 * Creates the sticker from its template and, on its first frame, ties it to the event: it counts
 * to the end known at that moment, opens the pop-up when pressed and hides when the event
 * finishes.
 */
#include "gift_rush/ui/gift_rush_button.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/game_scene.h"
#include "gift_rush/gift_rush_event_manager.h"
#include "gift_rush/ui/gift_rush_routes.h"

REGISTER_COMPONENT(GiftRushButton);

Ref<GiftRushButton> GiftRushButton::create(SceneObject& place) {
    const TemplateStorage& stickers = GlobalIconStorage::Instance().eventButtons;
    return stickers.getExtensionTemplateObject("GiftRushButton").create<GiftRushButton>(place);
}

void GiftRushButton::onFirstFrame() {
    GiftRushEventManager& manager = GiftRushEventManager::Instance();
    start(manager.getEventEndTime(), [] {
        // A press may come when no scene is active, and is then ignored.
        if (GameScene* scene = GameScene::activeScene()) {
            GiftRushMainPopUpRoute::startRoute(*scene, [] {}, true);
        }
    });
    // The manager can outlive the sticker, so the callback holds it weakly.
    manager.signalOnEventFinished.subscribe(subscriptions(), weakly(this, [this] { hide(); }),
                                            true);
}
