/*
 * Walks the loaded world and turns names that lead nowhere into lines of text. run owns the list
 * of lines; the checks get a StoryFindings that points at this list and carries the place reached
 * so far, so they narrow the place with at() and return nothing. Packages come first, with their
 * rooms and tasks, then heroes, dialogs and overlays, and the lines keep that order. The steps of
 * tasks go to TaskCheck, and a hero's own rules to HeroDefinitionValidator.
 */
#include "world_view/tools/story_check.h"

#include "platform/base/lists.h"
#include "platform/skeleton/skeleton_data.h"
#include "world/content/ser_world.h"
#include "world/content/world_game_content.h"
#include "world/content/world_holder.h"
#include "world/hero/hero_definition.h"
#include "world/hero/hero_transition_animation.h"
#include "world_view/tools/hero_definition_validator.h"
#include "world_view/tools/task_check.h"

namespace {

/// The pins on a hero that belong to no group.
constexpr std::array CUSTOM_PIN_IDS{std::string_view("HeroDecorSaleSalonPin"),
                                    std::string_view("HeroDecorSaleWardrobePin")};

void checkPackage(const EpisodePackage& package, const StoryFindings& findings) {
    const EpisodeTheme& theme = package.theme;
    // The braces copy the names into a temporary list that lives as long as the loop. Fields left
    // empty pass, as checkSprite skips them.
    for (const std::string& sprite :
         {package.heroIcon, package.heroImage, package.episodeRowBackground, package.introSprite,
          package.mainSceneTabsSet.salonBackground, package.mainSceneTabsSet.wardrobeBackground,
          theme.rowBackground, theme.playButton, theme.progressBarSeparator,
          theme.progressBarBackground, theme.progressBarFront, theme.progressBarRunner,
          theme.revealRewardIcon, package.renderingInfo.surroundings}) {
        findings.checkSprite(sprite);
    }
    for (const std::string& sprite : theme.milestoneRewardsIcons) {
        findings.checkSprite(sprite);
    }
}

// Goes down the tree of groups, and the place grows at each state group: a state group b inside a
// state group a reports behind "group a: group b: ". Other groups add nothing to the place.
void checkRoomGroup(const SerGroup& group, const EpisodePackage& package,
                    const StoryFindings& outer) {
    const StoryFindings findings =
        group.isStateGroup() ? outer.at("group " + group.statesGroupId) : outer;
    // Room sprites are named relative to the episode's bundle: "sofa" is looked up as the bundle
    // reference plus "/room/sofa". An empty name has to stay empty, since with the prefix it would
    // no longer pass as no picture.
    const auto checkRoomSprite = [&](const std::string& name) {
        findings.checkSprite(name.empty() ? ""
                                          : package.episodeBundleReference() + "/room/" + name);
    };
    for (const SerObject& object : group.childObjects) {
        checkRoomSprite(object.spriteName);
    }
    for (const auto& [state, icon] : group.stateIcons) {
        checkRoomSprite(icon);
    }
    if (group.serTaskPin) {
        checkRoomSprite(group.serTaskPin->spriteName);
    }
    for (const Ref<SerGroup>& child : group.childGroups) {
        checkRoomGroup(*child, package, findings);
    }
}

void checkEpisode(const EpisodeInfo& episode, const StoryFindings& findings) {
    const EpisodePackage& package = episode.package();
    // An episode without a room still gets its tasks checked; ScriptCheck tests for the room
    // itself.
    if (episode.room()) {
        checkRoomGroup(episode.room()->root(), package, findings.at(package.file("room.json")));
    }
    const StoryFindings inTasks = findings.at(package.file("tasks.json"));
    for (const Ref<SerTask>& task : episode.tasks().tasksList.tasks) {
        TaskCheck::checkMapTask(*task, episode,
                                inTasks.at(fmt::format("task {}", task->tasksEditorId())));
    }
    // Custom tasks skip checkMapTask, so a missing title, icon sprite or saving step is no finding
    // for them.
    for (const Ref<SerCustomTask>& task : episode.tasks().customTasksList.tasks) {
        TaskCheck::checkScript(*task, episode, inTasks.at("task " + task->taskNameId));
    }
}

void checkGroupPictures(const HeroTaskGroupBase& group, const StoryFindings& findings) {
    for (const HeroTaskGroupState& state : group.states) {
        findings.checkSprite(state.stateIcon);
    }
    for (const SerTaskEditorPin& pin : group.taskPins) {
        findings.checkSprite(pin.sprite);
    }
}

void checkHero(const HeroDefinition& hero, const StoryFindings& findings) {
    // Without the skeleton the rest is skipped: the result of get is dereferenced below, and the
    // validator needs a SkeletonData to compare with.
    if (!SkeletonData::exists(hero.heroAnimation)) {
        findings.add(R"(there is no skeleton "{}")", hero.heroAnimation);
        return;
    }
    for (const std::string& finding :
         HeroDefinitionValidator::checkValidation(hero, *SkeletonData::get(hero.heroAnimation))) {
        // The finding goes in as an argument, because add takes a format string fixed at compile
        // time, and braces inside the finding must stay as they are.
        findings.add("{}", finding);
    }
    for (const HeroTaskGroup& group : hero.groups) {
        checkGroupPictures(group, findings);
    }
    for (const HeroTaskJoinedGroup& group : hero.joinedGroups) {
        checkGroupPictures(group, findings);
    }
    for (const SerCustomEpisodePin& pin : hero.customPins) {
        if (!Lists::contains(CUSTOM_PIN_IDS, pin.pinId)) {
            findings.add("No group found with this pin: customPins/{}", pin.pinId);
        }
    }
}

void checkPhrase(const SerDialogPhrase& phrase, const StoryFindings& findings) {
    if (phrase.hero.empty()) {
        return;
    }
    const MDialogHero* hero = MDialogHeroesHolder::Instance().heroes.find(phrase.hero);
    if (!hero) {
        findings.add(R"(there is no dialog hero "{}")", phrase.hero);
        return;
    }
    if (!phrase.heroBackground.empty() && !hero->backgroundImages.contains(phrase.heroBackground)) {
        findings.add(R"({} has no background "{}")", phrase.hero, phrase.heroBackground);
    }
    // This chain gives at most one finding. The skeleton's definition is read only for a supported
    // type other than Sprite, and a missing dialog zone hides a missing gesture until the zone is
    // there.
    if (!hero->isAnimationTypeSupported(phrase.heroAnimationType)) {
        findings.add("{} cannot be shown as a {}", phrase.hero, enumName(phrase.heroAnimationType));
    } else if (phrase.heroAnimationType == HeroAnimationType::Sprite) {
        if (!phrase.heroEmoji.empty() && !hero->emojiImages.contains(phrase.heroEmoji)) {
            findings.add(R"({} has no picture "{}")", phrase.hero, phrase.heroEmoji);
        }
    } else if (hero->skeletonHeroDefinition->renderingInfo.dialogZone.isEmpty()) {
        findings.add("{} has no dialog zone", phrase.hero);
    } else if (phrase.heroAnimation != HeroTransitionAnimation::None &&
               !hero->skeletonHeroDefinition->getTransitionAnimation(phrase.heroAnimation)) {
        findings.add(R"({} has no gesture "{}")", phrase.hero, enumName(phrase.heroAnimation));
    }
}

void checkDialogs(const StoryFindings& findings) {
    for (const auto& [id, dialog] : WorldHolder::Instance().dialogs->dialogs) {
        for (size_t i = 0; i < dialog.phrases.size(); ++i) {
            // Phrases are counted from 1 in the findings, so index 0 is reported as "phrase 1".
            checkPhrase(dialog.phrases[i],
                        findings.at(fmt::format("story/dialogs.json: {}: phrase {}", id, i + 1)));
        }
    }
    for (const auto& [id, hero] : MDialogHeroesHolder::Instance().heroes) {
        const StoryFindings inHero = findings.at("story/dialog_heroes.json: " + id);
        inHero.checkSprite(hero.defaultImage);
        for (const auto* pictures : {&hero.emojiImages, &hero.backgroundImages}) {
            for (const auto& [name, sprite] : *pictures) {
                inHero.checkSprite(sprite);
            }
        }
    }
}

void checkOverlays(const HeroOverlayAnimationsList& overlays, const StoryFindings& findings) {
    for (const HeroOverlayAnimation& overlay : overlays.overlayAnimations) {
        // The order matters: get is reached only when the asset exists. A missing asset gives a
        // line for every overlay in the list, and none when the list is empty.
        if (!SkeletonData::exists(overlays.animationsAsset) ||
            !SkeletonData::get(overlays.animationsAsset)->findClip(overlay.animation)) {
            findings.add(R"("{}" has no clip "{}")", overlays.animationsAsset, overlay.animation);
        }
    }
}

std::vector<Ref<EpisodePackage>> allPackages(const AllEpisodesPackage& lines) {
    // A copy, so that the appends below leave the loaded content as it was.
    std::vector<Ref<EpisodePackage>> packages = lines.mainEpisodes;
    Lists::append(packages, lines.ravavizoVidoEpisodes);
    Lists::append(packages, lines.zodidavidIvedaEpisodes);
    packages.push_back(lines.avatarEpisode);
    packages.push_back(lines.comingSoonEpisode);
    // Entries may be null, the two single episodes among them, and run dereferences what it gets.
    std::erase(packages, nullptr);
    return packages;
}

} // namespace

std::vector<std::string> StoryCheck::run() {
    std::vector<std::string> lines;
    // findings keeps a pointer to lines, so lines has to be declared first and outlive it and its
    // copies.
    const StoryFindings findings(lines);
    const WorldGameContent& content = *WorldGameContent::Instance();

    for (const Ref<EpisodePackage>& package : allPackages(content.episodesPackage)) {
        checkPackage(*package, findings.at(package->file("episode.json")));
        // A package without episode info has just its pictures checked. checkEpisode gets the bare
        // findings, because it names two files of its own, room.json and tasks.json.
        if (package->episodeInfo()) {
            checkEpisode(*package->episodeInfo(), findings);
        }
    }
    for (const auto& [id, hero] : content.heroes()) {
        checkHero(*hero, findings.at("story/heroes/" + id + ".json"));
    }
    for (const auto& [id, hero] : content.boardTaskHeroes.heroes) {
        findings.at("story/board_task_heroes.json").checkSprite(hero.heroSprite);
    }
    checkDialogs(findings);
    checkOverlays(content.heroOverlayAnimations, findings.at("story/hero_overlays.json"));
    return lines;
}
