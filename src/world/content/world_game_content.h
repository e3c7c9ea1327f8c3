#pragma once

#include "world/content/episode_package.h"
#include "world/hero/board_task_heroes_holder.h"
#include "world/hero/dialog_heroes.h"
#include "world/hero/hero_overlay_animations.h"

/// The root of the story's content, from which all of it is reached.
class WorldGameContent : public Object {
public:
    /// Reads content/story and makes it the `Instance`. Throws a `ContentError` for a faulty file.
    static void load();
    /// Empty until loaded.
    static Ref<WorldGameContent> Instance();
    static void setInstance(Ref<WorldGameContent> content);

    /// The hero of story/heroes/<id>.json, read on first use; none for an empty id.
    Ref<HeroDefinition> getHero(const std::string& heroId);
    /// Those that have been read, by id.
    const OrderedMap<std::string, Ref<HeroDefinition>>& heroes() const { return heroes_; }

    AllEpisodesPackage episodesPackage;
    MDialogHeroesHolder dialogHeroes;
    BoardTaskHeroesHolder boardTaskHeroes;
    HeroOverlayAnimationsList heroOverlayAnimations;

private:
    void readEpisodes();
    Ref<EpisodePackage> readPackage(const std::string& id);
    void readDialogHeroes();
    void readBoardTaskHeroes();

    OrderedMap<std::string, Ref<HeroDefinition>> heroes_;
};
