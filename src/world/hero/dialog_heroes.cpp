/*
 * Chooses the picture, background and animation type for a speaker, using the emoji and background
 * keys that a dialog phrase carries.
 */
#include "world/hero/dialog_heroes.h"

#include "platform/base/log.h"

bool MDialogHero::isAnimationTypeSupported(HeroAnimationType type) const {
    return (type == HeroAnimationType::Skeleton && skeletonHeroDefinition) ||
           (type == HeroAnimationType::Sprite && !defaultImage.empty());
}

// An emoji without a picture of its own falls back to defaultImage, which may be empty.
std::string MDialogHero::getSpriteForPhrase(const SerDialogPhrase& phrase) const {
    return emojiImages.valueOr(phrase.heroEmoji, defaultImage);
}

std::string MDialogHero::getBackgroundSpriteForPhrase(const SerDialogPhrase& phrase) const {
    return backgroundImages.valueOr(phrase.heroBackground);
}

DialogBackgroundType MDialogHero::typeOfBackgroundSprite(const SerDialogPhrase& phrase) const {
    return backgroundTypes.valueOr(phrase.heroBackground, DialogBackgroundType::HalfOfTheScreen);
}

const MDialogHero* MDialogHeroesHolder::getHero(const std::string& id) const {
    const MDialogHero* hero = heroes.find(id);
    // Only a non-empty id is worth a warning, since an empty one names no hero.
    if (!hero && !id.empty()) {
        Log::warning("Key is missing {}", id);
    }
    return hero;
}
