/*
 * Runs the bubble that explains a lock, and the button and the tab that own one. Both owners fill
 * their bubble in during set-up and toggle it on a tap while the feature is locked. The button
 * also sends its signal on that tap, whereas the tab skips its usual click handling. The lock
 * overlay does not follow the feature by itself: the button updates it in
 * `refreshButtonLockOverlay`, the tab in `onInit`.
 */
#include "app/widgets/locked_features.h"

#include "core/tween/tween_manager.h"

REGISTER_COMPONENT(LockedFeatureInfoWidget);

void LockedFeatureInfoWidget::onCreated() {
    button_->signalOnClick().AddListener(this, [this] {
        hideWidget();
        signalOnClick.Invoke();
    });
    hideWidget(true);
}

void LockedFeatureInfoWidget::init(std::string_view featureName, std::string_view requirementText,
                                   LockedFeatureInfoLayout infoLayout) {
    hideWidget(true);
    featureLabel_->setText(featureName);
    requirementLabel_->setText(requirementText);
    infoLabelsLayout_->setState(infoLayout);
}

void LockedFeatureInfoWidget::showWidget() {
    isShown_ = true;
    node_->setActive(true);
    UTweenManager& tween = UTweenManager::of(*this);
    tween.replaceActions(node_, UTweenAction::ScaleTo(0.2f, 1).eased(Easing::EaseOutBack));
}

void LockedFeatureInfoWidget::hideWidget(bool immediate) {
    // Changes as the animation starts, not when it ends, so a `toggle` halfway through hiding
    // shows the bubble again.
    isShown_ = false;
    const auto vanish = [this] {
        // Also needed when hiding at once: the next `showWidget` grows the bubble from the scale
        // it finds here.
        node_->setScale(0);
        node_->setActive(false);
    };
    UTweenManager& tween = UTweenManager::of(*this);
    // A growth still running from `showWidget` would otherwise go on scaling the bubble up after
    // it has vanished.
    tween.stopAllActions(node_);
    if (immediate) {
        vanish();
        return;
    }
    tween.runAction(
        node_,
        UTweenAction::ScaleTo(0.1f, 0).eased(Easing::EaseIn).then(UTweenAction::CallFunc(vanish)));
}

void LockedFeatureInfoWidget::toggle() {
    if (isShown_) {
        hideWidget();
    } else {
        showWidget();
    }
}

void LockedFeatureButton::configure(const Attributes& attributes) {
    attributes.read("lockedSprite", lockedSprite_);
    attributes.read("unlockedSprite", unlockedSprite_);
}

void LockedFeatureButton::onFirstFrame() {
    button_->signalOnClick().AddListener(this, [this] { onButtonClick(); });
    unlockInfoWidget_->init(featureName(), featureRequirement(),
                            LockedFeatureInfoLayout::NameAndRequirements);
    refreshButtonLockOverlay();
}

void LockedFeatureButton::onButtonClick() {
    if (!isFeatureActive()) {
        switchUnlockInfoWidgetVisibility();
    }
    signalOnClick.Invoke();
}

void LockedFeatureButton::refreshButtonLockOverlay() {
    const bool isActive = isFeatureActive();
    lockOverlay_->setActive(!isActive);
    // One picture alone is not enough: the icon then turns grey as if neither were set.
    if (lockedSprite_ && unlockedSprite_) {
        buttonIcon_->setSprite(isActive ? unlockedSprite_ : lockedSprite_);
    } else {
        buttonIcon_->setGrey(!isActive);
    }
}

void LockedFeatureButton::onHide() {
    unlockInfoWidget_->hideWidget(true);
}

void LockedFeatureButton::onGroupButtonClick(const LockedFeatureButton& groupButton) {
    // The pressed button is left out because its own click has already toggled its bubble, and
    // hiding it here would undo that.
    if (&groupButton != this && unlockInfoWidget_->isShown()) {
        unlockInfoWidget_->hideWidget();
    }
}

void LockedFeatureTabButton::onInit() {
    lockOverlay_->setActive(!isFeatureActive());
    unlockInfoWidget_->init("", featureRequirement(), LockedFeatureInfoLayout::Requirements);
}

void LockedFeatureTabButton::onButtonClick() {
    if (isFeatureActive()) {
        TabButton::onButtonClick();
    } else {
        unlockInfoWidget_->toggle();
    }
}
