/*
 * Keeps weak references to what it switches off, so controls destroyed during a lesson are passed
 * over when the rest are switched on again. Widgets and booster buttons are held apart, as the
 * latter are blocked by a flag of their own.
 */
#include "tutorials/ui/overlay/block_gui.h"

#include "board/ui/booster_button.h"
#include "platform/ui/widget.h"

void BlockGUI::blockLayer(SceneObject& layer) {
    for (Widget* widget : layer.findAll<Widget>(true)) {
        // Skipping what is off already also keeps a repeated call from listing a widget twice.
        if (widget->isTouchable() && widget->isInputEnabled()) {
            widget->setInputEnabled(false);
            colliders_.emplace_back(widget);
        }
    }
    for (BoosterButton* button : layer.findAll<BoosterButton>(true)) {
        button->isBlocked = true;
        boosterButtons_.emplace_back(button);
    }
}

void BlockGUI::ignoreLayer(SceneObject& layer) {
    for (Widget* widget : layer.findAll<Widget>(true)) {
        widget->setInputEnabled(true);
    }
    // From here on their switches are the game's again.
    std::erase_if(colliders_,
                  [&](const Weak<Widget>& widget) { return !widget || layer.contains(*widget); });
}

void BlockGUI::unblockGUI() {
    for (const Weak<Widget>& widget : colliders_) {
        if (widget) {
            widget->setInputEnabled(true);
        }
    }
    for (const Weak<BoosterButton>& button : boosterButtons_) {
        if (button) {
            button->isBlocked = false;
        }
    }
}
