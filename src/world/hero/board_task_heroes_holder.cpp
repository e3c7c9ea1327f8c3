#include "world/hero/board_task_heroes_holder.h"

#include "platform/base/log.h"
#include "world/content/world_game_content.h"

const BoardTaskHeroesHolder& BoardTaskHeroesHolder::Instance() {
    return WorldGameContent::Instance()->boardTaskHeroes;
}

const BoardTaskHeroDefinition* BoardTaskHeroesHolder::getHero(BoardTaskHero hero) const {
    const BoardTaskHeroDefinition* definition = heroes.find(hero);
    if (!definition) {
        Log::warning("Key is missing {}", enumName(hero));
    }
    return definition;
}
