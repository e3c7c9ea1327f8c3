/*
 * Answers a click by telling the listeners and then opening the info pop-up of the item that was
 * set.
 */
#include "board/ui/merge_item_info_button.h"

#include "board/board_screens.h"
#include "board/ui/merge_scene_theme.h"
#include "framework/patterns/provided.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(MergeItemInfoButton);

void MergeItemInfoButton::onCreated() {
    button_->signalOnClick().AddListener(this, [this] { onClick(); });
}

void MergeItemInfoButton::setTheme(const MergeSceneTheme& theme) {
    // A theme without an icon leaves the button's present background alone.
    if (!theme.infoButtonIcon.empty()) {
        button_->setBackgroundSprite(Sprite::get(theme.infoButtonIcon));
    }
}

void MergeItemInfoButton::onClick() {
    // The flag is tested only here, so disabling does not change the button's look.
    if (item_ && !isButtonDisabled_) {
        signalOnClick.Invoke();
        Provided<IBoardScreens>::get().openItemInfo(*item_);
    }
}
