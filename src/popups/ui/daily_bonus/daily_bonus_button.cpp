/*
 * Creates the sticker from a stored template and starts the daily bonus route when it is tapped.
 */
#include "popups/ui/daily_bonus/daily_bonus_button.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/game_scene.h"
#include "popups/ui/daily_bonus/daily_bonus_route.h"

REGISTER_COMPONENT(DailyBonusButton);

Ref<DailyBonusButton> DailyBonusButton::create(SceneObject& parent) {
    const TemplateStorage& stickers = GlobalIconStorage::Instance().eventButtons;
    return stickers.getExtensionTemplateObject("DailyBonusButton").create<DailyBonusButton>(parent);
}

void DailyBonusButton::onFirstFrame() {
    // The active scene is looked up at the tap, not when the listener is added.
    button_->signalOnClick().AddListener(
        this, [] { DailyBonusRoute::startRoute(*GameScene::activeScene()); });
}
