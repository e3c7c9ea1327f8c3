/*
 * Turns the inner button's click into the game's own signal, then plays the sound. An empty
 * `onClickSound` makes the click silent.
 */
#include "app/widgets/gg_button.h"

#include "core/sound/sound_manager.h"

REGISTER_COMPONENT(GGButton);

void GGButton::configure(const Attributes& attributes) {
    attributes.read("onClickSound", onClickSound_);
}

void GGButton::onCreated() {
    button_->clicked.add(this, [this] { onClick(); });
}

void GGButton::onDestroyed() {
    signalOnClick_.RemoveAllListeners();
}

void GGButton::onClick() {
    signalOnClick_.Invoke();
    if (!onClickSound_.empty()) {
        SoundManager::playEffect(onClickSound_);
    }
}
