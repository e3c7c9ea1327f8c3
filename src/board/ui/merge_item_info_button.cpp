#include "board/ui/merge_item_info_button.h"

#include "board/ui/merge_scene_theme.h"
#include "board_scene/info/merge_info_pop_up_route.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(MergeItemInfoButton);

void MergeItemInfoButton::onCreated() {
    button_->signalOnClick().AddListener(this, [this] { onClick(); });
}

void MergeItemInfoButton::setTheme(const MergeSceneTheme& theme) {
    if (!theme.infoButtonIcon.empty()) {
        button_->setBackgroundSprite(Sprite::get(theme.infoButtonIcon));
    }
}

void MergeItemInfoButton::onClick() {
    if (item_ && !isButtonDisabled_) {
        signalOnClick.Invoke();
        MergeInfoPopUpRoute::startRoute(*item_);
    }
}
