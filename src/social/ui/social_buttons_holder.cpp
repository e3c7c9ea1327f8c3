/*
 * Folds the social feature buttons behind one main button. On the first frame the enabled features
 * are moved into the layout's slots, and the holder turns itself off if their number has no
 * layout. After that each click on the main button flips between showing and hiding, which run as
 * tweens on node_. Clicks on a feature button are passed to the whole group.
 */
#include "social/ui/social_buttons_holder.h"

#include "app/widgets/locked_features.h"
#include "core/tween/tween_manager.h"
#include "platform/base/log.h"
#include "platform/ui/sprite_widget.h"
#include "social/friends/ui/friends_button.h"

REGISTER_COMPONENT(SocialButtonsHolder);

SocialButtonsHolder* SocialButtonsHolder::findShown(SceneObject& scene) {
    auto* holder = scene.findInChildren<SocialButtonsHolder>();
    // Null means either that there is no holder or that it is hidden, itself or through a parent.
    return holder && holder->sceneObject().isActiveInTree() ? holder : nullptr;
}

void SocialButtonsHolder::configure(const Attributes& attributes) {
    attributes.read("normalIcon", normalIcon_);
    attributes.read("foldoutIcon", foldoutIcon_);
}

void SocialButtonsHolder::onFirstFrame() {
    // On failure the click handler is never attached, as the whole object is switched off.
    if (!tryInitSubButtonsLayout()) {
        sceneObject().setActive(false);
        return;
    }
    node_->setActive(true);
    // Folds at once, so the buttons are not seen closing when the scene opens.
    hideSubButtons(true);
    socialButton_->signalOnClick().AddListener(this, [this] { onButtonClick(); });
}

bool SocialButtonsHolder::tryInitSubButtonsLayout() {
    enabledFeatureButtons_.clear();
    std::vector<Ref<SceneObject>> slots = buttonHolders_->children();
    std::size_t slot = 0;
    for (LockedFeatureButton* button : subButtons_->findAll<LockedFeatureButton>(true)) {
        // A disabled feature uses up no slot, so there are no gaps: with the first of three
        // disabled, the second goes to slot 0 and the third to slot 1.
        if (!button->isFeatureEnabled()) {
            continue;
        }
        if (slot >= slots.size()) {
            button->sceneObject().setActive(false);
            Log::error("[Social Buttons Holder] There is no place for feature button.");
            continue;
        }
        SceneObject& place = *slots[slot++];
        button->signalOnClick.AddListener(this, [this, button] { onSubButtonClick(*button); });
        button->sceneObject().setParent(place);
        // The position is relative to the new parent, so zero puts the button right on its slot.
        button->sceneObject().setPosition({0, 0});
        button->sceneObject().setActive(true);
        enabledFeatureButtons_.push_back(button);
    }
    // Layouts exist for one and two buttons. Any other count, zero included, returns false and the
    // holder is hidden.
    switch (enabledFeatureButtons_.size()) {
    case 1:
        featureButtonsLayout_->setState(SocialFeaturesCountLayout::One);
        return true;
    case 2:
        featureButtonsLayout_->setState(SocialFeaturesCountLayout::Two);
        return true;
    default:
        return false;
    }
}

void SocialButtonsHolder::onButtonClick() {
    setSubButtonsVisibility(!isSubButtonsShown_);
    signalOnClick.Invoke();
}

void SocialButtonsHolder::setSubButtonsVisibility(bool visible) {
    if (visible) {
        showSubButtons();
    } else {
        hideBubbles();
        hideSubButtons(false);
    }
    // If the icon for this state was not configured, the button keeps the one it has.
    if (Ref<Sprite> icon = visible ? foldoutIcon_ : normalIcon_) {
        buttonIcon_->setSprite(icon);
    }
}

void SocialButtonsHolder::onSubButtonClick(const LockedFeatureButton& button) {
    // All buttons are told, the clicked one too, so each can compare itself with the one passed
    // in.
    for (LockedFeatureButton* each : enabledFeatureButtons_) {
        each->onGroupButtonClick(button);
    }
}

void SocialButtonsHolder::hideBubbles() {
    for (LockedFeatureButton* button : enabledFeatureButtons_) {
        button->onHide();
    }
}

Task<void> SocialButtonsHolder::showSubButtons() {
    if (requestPin_) {
        requestPin_->setActive(false);
    }
    UTweenManager& tweens = UTweenManager::of(*this);
    // Ends a fold still under way, which would otherwise pull the scale and the fade the other
    // way.
    tweens.stopAllActions(*node_);
    // Both tweens are started before either is awaited, so they run side by side: 0.2 in all, not
    // 0.3.
    Task<bool> scaling =
        tweens.runActionAsync(*node_, UTweenAction::ScaleTo(0.2f, 1).eased(Easing::EaseOut));
    Task<bool> fading = tweens.runActionAsync(*node_, UTweenAction::FadeToWidget(0.1f, 1));
    co_await scaling;
    co_await fading;
    isSubButtonsShown_ = true;
}

Task<void> SocialButtonsHolder::hideSubButtons(bool immediate) {
    if (requestPin_) {
        // The request pin belongs to the folded state: it goes away on opening and returns here if
        // there are requests to show.
        requestPin_->setActive(CounterRequests::canShow());
    }
    UTweenManager& tweens = UTweenManager::of(*this);
    tweens.stopAllActions(*node_);
    // Cleared before the animation, so a click while the buttons are still folding opens them
    // again.
    isSubButtonsShown_ = false;
    if (immediate) {
        // Zero on both axes, while the animated fold below ends at {1, 0}. The first opening
        // therefore grows in width and height, a later one after a full fold in height only.
        node_->setScale({0, 0});
        co_return;
    }
    Task<bool> scaling =
        tweens.runActionAsync(*node_, UTweenAction::ScaleTo(0.1f, {1, 0}).eased(Easing::EaseIn));
    Task<bool> fading = tweens.runActionAsync(*node_, UTweenAction::FadeToWidget(0.1f, 0));
    co_await scaling;
    co_await fading;
}
