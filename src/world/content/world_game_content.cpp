/*
 * Builds the whole story content from JSON files in a new object and then publishes it as the
 * process-wide instance. Episodes, dialog heroes and board task heroes all resolve their hero ids
 * through one cache, so entries that name the same id share one definition. The holder accessors
 * reach through the published instance, so content has to be loaded or set before they are called.
 */
#include "world/content/world_game_content.h"

#include "app/content/content_file.h"
#include "core/util/process_wide.h"
#include "world/hero/hero_definition.h"

namespace {

constexpr char LINES_FILE[] = "story/world.json";
constexpr char DIALOG_HEROES_FILE[] = "story/dialog_heroes.json";
constexpr char BOARD_TASK_HEROES_FILE[] = "story/board_task_heroes.json";
constexpr char OVERLAYS_FILE[] = "story/hero_overlays.json";

struct LoadedContent {
    Ref<WorldGameContent> content;
};

/// Calls `read` with the key and the object of each entry of the file.
template <class Read>
void readEntries(const std::string& file, Read read) {
    for (const JsonMember& entry : ContentFile::read(file)) {
        // The label names both the file and the entry, as in "story/dialog_heroes.json: someId",
        // because one file holds many entries.
        ContentFile::within(file + ": " + entry.key,
                            [&] { read(entry.key, entry.value.as<JSONObject>()); });
    }
}

} // namespace

void WorldGameContent::load() {
    const auto content = makeRef<WorldGameContent>();
    content->readEpisodes();
    content->readDialogHeroes();
    content->readBoardTaskHeroes();
    content->heroOverlayAnimations.fromJSON(ContentFile::read(OVERLAYS_FILE));
    // Publishing comes last: if a read above throws, the previous instance stays in place, and
    // nobody sees half-filled content.
    setInstance(content);
}

Ref<WorldGameContent> WorldGameContent::Instance() {
    return processWide<LoadedContent>().content;
}

void WorldGameContent::setInstance(Ref<WorldGameContent> content) {
    processWide<LoadedContent>().content = std::move(content);
}

// The holders that the content keeps answer for the loaded content.
const MDialogHeroesHolder& MDialogHeroesHolder::Instance() {
    // The reference points into the content object, so it must not be kept across a `setInstance`
    // that replaces that object.
    return WorldGameContent::Instance()->dialogHeroes;
}

const BoardTaskHeroesHolder& BoardTaskHeroesHolder::Instance() {
    return WorldGameContent::Instance()->boardTaskHeroes;
}

Ref<HeroDefinition> WorldGameContent::getHero(const std::string& heroId) {
    // An empty id skips the file and falls through to the lookup, which has no entry under that
    // key. A failed read throws before anything is cached, so the next call for that id tries the
    // file again.
    if (!heroId.empty() && !heroes_.contains(heroId)) {
        const std::string file = "story/heroes/" + heroId + ".json";
        const auto hero = ContentFile::decode<HeroDefinition>(file, ContentFile::read(file));
        // Set after decoding, so the definition's id equals its cache key whatever the file says.
        hero->id = heroId;
        heroes_.set(heroId, hero);
    }
    return heroes_.valueOr(heroId);
}

void WorldGameContent::readEpisodes() {
    const JSONObject json = ContentFile::read(LINES_FILE);
    const auto readLine = [&](std::string_view key) {
        std::vector<Ref<EpisodePackage>> line;
        for (const std::string& id : json.readArrayString(key)) {
            line.push_back(readPackage(id));
        }
        return line;
    };
    const auto readSingle = [&](std::string_view key) {
        const std::optional<std::string> id = json.getString(key);
        // A missing key means there is no such episode and gives null, while a key with an empty
        // string reaches `readPackage` and throws.
        return id ? readPackage(*id) : nullptr;
    };
    // The values are matched by position, so their order has to follow the members of
    // `AllEpisodesPackage`.
    episodesPackage = {readLine("mainEpisodes"), readLine("ravavizoVidoEpisodes"),
                       readLine("zodidavidIvedaEpisodes"), readSingle("avatarEpisode"),
                       readSingle("comingSoonEpisode")};
}

// Reads only the package's description and its main hero. The episode info is loaded later, by
// `WorldHolder`.
Ref<EpisodePackage> WorldGameContent::readPackage(const std::string& id) {
    if (id.empty()) {
        throw ContentError(std::string(LINES_FILE) + ": Episode has empty ID");
    }
    const auto package = makeRef<EpisodePackage>(id);
    const std::string file = package->file("episode.json");
    const JSONObject json = ContentFile::read(file);
    ContentFile::within(file, [&] {
        json.read("orderId", package->orderId)
            .read("heroIcon", package->heroIcon)
            .read("heroImage", package->heroImage)
            .read("episodeRowBackground", package->episodeRowBackground)
            .read("introSprite", package->introSprite)
            .read("theme", package->theme)
            .read("mainSceneTabsSet", package->mainSceneTabsSet)
            .read("renderingInfo", package->renderingInfo)
            .read("baseHeroEpisode", package->baseHeroEpisode);
        package->mainHero = getHero(json.getString("mainHero", ""));
    });
    return package;
}

void WorldGameContent::readDialogHeroes() {
    readEntries(DIALOG_HEROES_FILE, [this](const std::string& id, const JSONObject& json) {
        // Creates the entry on first access. The reference stays good through the `getHero` call
        // below, which changes only the separate `heroes_` map.
        MDialogHero& hero = dialogHeroes.heroes[id];
        json.read("heroName", hero.heroName).read("defaultImage", hero.defaultImage);
        hero.emojiImages = ContentFile::readTable(json, "emojiImages");
        hero.backgroundImages = ContentFile::readTable(json, "backgroundImages");
        // The table gives type names as text, and each is turned into its enum value before it is
        // stored under the background's name.
        for (const auto& [name, type] : ContentFile::readTable(json, "backgroundTypes")) {
            hero.backgroundTypes.set(name, ContentFile::toEnum<DialogBackgroundType>(type));
        }
        hero.skeletonHeroDefinition = getHero(json.getString("skeletonHeroDefinition", ""));
    });
}

void WorldGameContent::readBoardTaskHeroes() {
    readEntries(BOARD_TASK_HEROES_FILE, [this](const std::string& name, const JSONObject& json) {
        const auto hero = ContentFile::toEnum<BoardTaskHero>(name);
        // The enum value is both the map key and the first field of the record, so a record can be
        // identified without its key.
        boardTaskHeroes.heroes.set(hero, {hero, json.getString("heroSprite", ""),
                                          getHero(json.getString("skeletonHeroDefinition", ""))});
    });
}
