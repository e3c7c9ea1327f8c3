/*
 * Runs one side of a dialog by passing its hero to one of two viewers, a skeleton figure or a
 * sprite, and animating the name plate. `showHero` stops running tweens, loads the hero if she or
 * her form changed, hides the other viewer and then shows the right one. `currentHeroId_` is empty
 * while the side is vacant, and both showing and hiding depend on it.
 */
#include "world_view/dialogs/dialog_hero_slot.h"

#include "core/tween/tween_manager.h"
#include "world/hero/dialog_heroes.h"

REGISTER_COMPONENT(DialogHeroSlot);

void DialogHeroSlot::configure(const Attributes& attributes) {
    attributes.read("heroPosition", heroPosition_);
}

void DialogHeroSlot::onCreated() {
    skeletonViewer_->initViewer(heroPosition_);
    spriteViewer_->initViewer(heroPosition_);
}

void DialogHeroSlot::showHero(const MDialogHero* hero, const SerDialogPhrase& phrase,
                              DialogRole role) {
    // This has to come first: a shrink left over from `hideHero` would work against the growth
    // started below.
    stopTweens();
    if (hero) {
        updateHero(*hero, phrase);
    }
    if (!currentHeroId_) {
        return;
    }
    // The form can change between phrases, so the viewer not in use is hidden each time. Only a
    // speaker plays the phrase's animation; a listener gets `None`.
    if (animationType_ == HeroAnimationType::Skeleton) {
        spriteViewer_->hideHero();
        skeletonViewer_->showHero(role, role == DialogRole::Speaker
                                            ? phrase.heroAnimation
                                            : HeroTransitionAnimation::None);
    } else {
        skeletonViewer_->hideHero();
        spriteViewer_->showHero(role);
    }
    nameNode_->setState(role);
    UTweenManager::of(*this).runAction(
        nameNode_, UTweenAction::DelayTime(0.1f).then(
                       UTweenAction::ScaleTo(0.3f, 1).eased(Easing::EaseOutBack)));
}

void DialogHeroSlot::updateHero(const MDialogHero& hero, const SerDialogPhrase& phrase) {
    // Both must match, since the same hero in her other form still needs that viewer filled.
    if (hero.heroName == currentHeroId_ && phrase.heroAnimationType == animationType_) {
        return;
    }
    currentHeroId_ = hero.heroName;
    animationType_ = phrase.heroAnimationType;
    nameLabel_->setTextKey(hero.heroName);
    if (animationType_ == HeroAnimationType::Skeleton) {
        skeletonViewer_->initSkeletonHero(hero.skeletonHeroDefinition);
    } else {
        spriteViewer_->setSprite(hero.getSpriteForPhrase(phrase));
    }
}

void DialogHeroSlot::hideHero() {
    // Emptying the id makes a second call do nothing. It also makes the next `showHero` load the
    // hero afresh, even the same one, which is needed because her figure is destroyed below.
    if (!std::exchange(currentHeroId_, std::nullopt)) {
        return;
    }
    stopTweens();
    UTweenManager::of(*this).runAction(
        nameNode_, UTweenAction::DelayTime(0.05f).then(
                       UTweenAction::ScaleTo(0.1f, 0).eased(Easing::EaseInBack)));
    skeletonViewer_->hideAndDestroyHero();
    spriteViewer_->hideHero();
}

void DialogHeroSlot::stopTweens() {
    UTweenManager::of(*this).stopAllActions(nameNode_);
    skeletonViewer_->stopHero();
    spriteViewer_->stopHero();
}
