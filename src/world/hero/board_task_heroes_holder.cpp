/*
 * Finds a board task hero by its key, logging the key's name when the map lacks it.
 */
#include "world/hero/board_task_heroes_holder.h"

#include "platform/base/log.h"

const BoardTaskHeroDefinition* BoardTaskHeroesHolder::getHero(BoardTaskHero hero) const {
    const BoardTaskHeroDefinition* definition = heroes.find(hero);
    if (!definition) {
        Log::warning("Key is missing {}", enumName(hero));
    }
    return definition;
}
