#pragma once

#include "world/content/ser_dialogs.h"

class HeroDefinition;

/// Somebody who speaks in dialogs. Pictures are art names, empty for none.
struct MDialogHero {
    /// A translation key.
    std::string heroName;
    std::string defaultImage;
    OrderedMap<std::string, std::string> emojiImages;
    OrderedMap<std::string, std::string> backgroundImages;
    OrderedMap<std::string, DialogBackgroundType> backgroundTypes;
    Ref<HeroDefinition> skeletonHeroDefinition;

    bool isAnimationTypeSupported(HeroAnimationType type) const;
    std::string getSpriteForPhrase(const SerDialogPhrase& phrase) const;
    std::string getBackgroundSpriteForPhrase(const SerDialogPhrase& phrase) const;
    DialogBackgroundType typeOfBackgroundSprite(const SerDialogPhrase& phrase) const;
};

struct MDialogHeroesHolder {
    /// That of the loaded world content.
    static const MDialogHeroesHolder& Instance();

    /// Null for an empty id and, with a warning, for an unknown one.
    const MDialogHero* getHero(const std::string& id) const;

    OrderedMap<std::string, MDialogHero> heroes;
};
