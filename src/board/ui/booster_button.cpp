/*
 * Keeps a booster button's icon, count and corner in step with its state. The corner follows from
 * two flags, so a method that changes one of them calls refreshCorner afterwards.
 */
#include "board/ui/booster_button.h"

#include "app/animations/looping_animations.h"
#include "board/rules/booster_manager.h"

REGISTER_COMPONENT(BoosterButton);

void BoosterButton::setBooster(Booster booster) {
    booster_ = booster;
    iconSprite_->setSprite(BoosterManager::getSpriteByBooster(booster));
}

void BoosterButton::setQuantity(int quantity) {
    // A count given while unlimited is dropped, so after makeLimited the label keeps its old text
    // until the next call.
    if (!isUnlimited_) {
        quantityLabel_->setText(std::to_string(quantity));
    }
}

void BoosterButton::makeUnlimited() {
    isUnlimited_ = true;
    isBlocked = false;
    // The block has to be lifted before this, or the button would stay disabled.
    setEnabled(true);
    refreshCorner();
}

void BoosterButton::makeLimited() {
    isUnlimited_ = false;
    refreshCorner();
}

void BoosterButton::setCheckboxChecked(bool checked) {
    isChecked_ = checked;
    refreshCorner();
}

void BoosterButton::startButtonPulse() {
    sceneObject().getOrAddComponent<AnimationPulseBigSmall>().startAnimation();
}

void BoosterButton::stopButtonPulse() {
    if (auto* pulse = sceneObject().component<AnimationPulseBigSmall>()) {
        pulse->stopAnimation();
    }
}

void BoosterButton::onCreated() {
    refreshCorner();
    button_->signalOnClick().AddListener(this, [this] {
        stopButtonPulse();
        signalOnClick.Invoke(this);
    });
}

void BoosterButton::refreshCorner() {
    checkPlace_->setActive(isChecked_);
    // The tick wins over the count; unticked and unlimited shows neither.
    quantityPlace_->setActive(!isChecked_ && !isUnlimited_);
}
