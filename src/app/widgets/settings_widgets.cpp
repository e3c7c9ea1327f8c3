/*
 * Switches music and sound through `SoundManager`, and folds a settings panel open and closed.
 * `SettingsButton` keeps no copy of its setting but reads it back whenever it draws its icon. The
 * panel trades its open button for the hidden part and back, and `swap` animates both directions.
 * `isOpened_` flips before the animation starts, so a repeated call to open or close does nothing.
 */
#include "app/widgets/settings_widgets.h"

#include "core/sound/sound_manager.h"
#include "core/tween/tween_manager.h"

#include <algorithm>

REGISTER_COMPONENT(SettingsButton);
REGISTER_COMPONENT(SettingsPanel);

void SettingsButton::configure(const Attributes& attributes) {
    attributes.read("mode", mode_);
    attributes.read("spriteOn", spriteOn_);
    attributes.read("spriteOff", spriteOff_);
}

void SettingsButton::onFirstFrame() {
    refreshIcon();
    button_->signalOnClick().AddListener(this, [this] { toggle(); });
}

bool SettingsButton::settingValue() const {
    return mode_ == SettingsButtonMode::Sound ? SoundManager::isSoundOn()
                                              : SoundManager::isMusicOn();
}

// Leaves the icon as it was; `toggle` redraws it after the change.
void SettingsButton::setSettingValue(bool isOn) {
    if (mode_ == SettingsButtonMode::Sound) {
        SoundManager::setSoundOn(isOn);
    } else {
        SoundManager::setMusicOn(isOn);
    }
}

void SettingsButton::toggle() {
    setSettingValue(!settingValue());
    refreshIcon();
}

void SettingsButton::refreshIcon() {
    icon_->setSprite(settingValue() ? spriteOn_ : spriteOff_);
}

void SettingsPanel::onFirstFrame() {
    openButton_->signalOnClick().AddListener(this, [this] { showOpenSettingPanel(); });
    closeButton_->signalOnClick().AddListener(this, [this] { hideSettingsPanel(); });
    if (quitButton_) {
        quitButton_->signalOnClick().AddListener(this, signalLeaveLevelClick);
    }
}

void SettingsPanel::showOpenSettingPanel() {
    if (!std::exchange(isOpened_, true)) {
        // Set before the part becomes active, so that it does not flash at full size while `swap`
        // still delays its growth.
        hiddenPart_->setScale(0);
        hiddenPart_->setActive(true);
        swap(openButton_->sceneObject(), *hiddenPart_, *closeButton_);
    }
}

void SettingsPanel::hideSettingsPanel() {
    if (std::exchange(isOpened_, false)) {
        swap(*hiddenPart_, openButton_->sceneObject(), *openButton_);
    }
}

void SettingsPanel::swap(SceneObject& leaving, SceneObject& coming, GGButton& comingButton) {
    // Both buttons are switched off for the swap, and just the coming one is switched on at its
    // end, after 0.3 of delay and 0.4 of growth. The growth starts 0.1 before the leaving part is
    // gone, so the two overlap slightly.
    openButton_->setEnabled(false);
    closeButton_->setEnabled(false);
    const auto enable = [button = Ref(&comingButton)] { button->setEnabled(true); };

    UTweenManager& tween = UTweenManager::of(*this);
    tween.replaceActions(leaving, UTweenAction::ScaleTo(0.4f, 0).eased(Easing::EaseInBack));
    tween.replaceActions(coming,
                         UTweenAction::DelayTime(0.3f)
                             .then(UTweenAction::ScaleTo(0.4f, 1).eased(Easing::EaseOutBack))
                             .then(UTweenAction::CallFunc(enable)));
}

void SettingsPanel::blockPanel() {
    ++blocked_;
    openButton_->setEnabled(false);
}

void SettingsPanel::unBlockPanel() {
    // Two blocks need two calls: 2, 1, 0. A call without a block stays at 0 rather than going to
    // -1, so the next block still counts as 1.
    blocked_ = std::max(blocked_ - 1, 0);
    if (blocked_ == 0) {
        openButton_->setEnabled(true);
    }
}
