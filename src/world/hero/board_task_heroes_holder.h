#pragma once

#include "platform/base/object.h"
#include "platform/base/ordered.h"
#include "task_catalog/task_types.h"

class HeroDefinition;

/// How the board's task panel shows a hero: animated if there is a definition, else as a picture.
struct BoardTaskHeroDefinition {
    BoardTaskHero heroId{};
    std::string heroSprite;
    Ref<HeroDefinition> skeletonHeroDefinition;
};

struct BoardTaskHeroesHolder {
    /// That of the loaded world content.
    static const BoardTaskHeroesHolder& Instance();

    /// Warns and gives null for a hero without an entry.
    const BoardTaskHeroDefinition* getHero(BoardTaskHero hero) const;

    OrderedMap<BoardTaskHero, BoardTaskHeroDefinition> heroes;
};
