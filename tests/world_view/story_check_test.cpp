/*
 * Breaks loaded story content in memory and compares the exact wording of what the checkers
 * report. StoryCheck::run takes no arguments, so the tests plant their faults in the objects
 * reached through WorldHolder before calling it. The hero definition test instead parses its own
 * JSON and hands it to the validator with a skeleton. The last test changes nothing and compares
 * sprite depths in the loaded episodes.
 */
#include "core/json/json.h"
#include "platform/skeleton/skeleton_data.h"
#include "support/game_test.h"
#include "world/content/ser_world.h"
#include "world/content/world_game_content.h"
#include "world/content/world_holder.h"
#include "world/hero/hero_definition.h"
#include "world_view/tools/hero_definition_validator.h"
#include "world_view/tools/story_check.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::ElementsAre;

class StoryCheckTest : public GameTest {
protected:
    // Googletest constructs a new fixture for each test, so both loads run again before each test
    // body. The episode can be looked up only after loadWorld.
    StoryCheckTest() {
        WorldGameContent::load();
        WorldHolder::Instance().loadWorld();
        episode = WorldHolder::Instance().getEpisodeById("episode-1");
    }

    // Gives a reference to the episode's own task, so edits through it are seen by the check. The
    // lookup is dereferenced untested, so the id must exist.
    SerTask& task(int id) const { return *episode->tasks().getTaskById(id); }

    Ref<EpisodeInfo> episode;
};

TEST_F(StoryCheckTest, NamesTheFileAndThePlaceOfWhatIsMissing) {
    // Replaces the whole step list. With this dialog as the only step, two findings are expected:
    // the missing dialog and the missing save.
    task(1).actions = {{.type = TaskActionType::BigDialog, .valString1 = "nowhere"}};
    task(2).actions = {{.type = TaskActionType::BigDialog, .valString1 = "odd"}};
    // The variation step becomes the only one, which is why the finding says step 1. The bad state
    // id goes into the task's serverIds, not into the step.
    task(3).actions = {*task(3).getVariationTask()};
    task(3).serverIds[0].stateId = "bald";
    task(4).actions = {*task(4).getVariationTask()};
    task(4).serverIds[1].stateId = "bricks";
    episode->room()->getStateGroup("window")->stateIcons.set("awning", "lost");
    const SerDialogPhrase guest{.hero = "ines", .heroAnimationType = HeroAnimationType::Skeleton};
    // The two phrases are expected under different files: the unknown hero of phrase 1 under
    // dialogs.json, phrase 2 under task 2, which plays this dialog.
    WorldHolder::Instance().dialogs->dialogs.set("odd", {.phrases = {{.hero = "nobody"}, guest}});

    const std::vector<std::string> findings = StoryCheck::run();
    for (
        const char* expected : {
            R"(episode-1/tasks.json: task 1: step 1 (BigDialog): there is no dialog "nowhere")",
            R"(episode-1/tasks.json: task 1: no step saves it, so it would never be done)",
            R"(episode-1/tasks.json: task 2: step 1 (BigDialog): phrase 2: ines would wear the look of this episode's hero)",
            R"(episode-1/tasks.json: task 3: step 1 (ChangeStateChoose): the group "hair" has no state "bald")",
            R"(episode-1/tasks.json: task 4: step 1 (ChangeStateChoose): the group "window" has no state "bricks")",
            R"(episode-1/room.json: group window: there is no sprite "story/episode-1/room/lost")",
            R"(dialogs.json: odd: phrase 1: there is no dialog hero "nobody")",
        }) {
        // Contains lets other findings stand beside these, since one edit can cause several.
        EXPECT_THAT(findings, Contains(std::string("story/") + expected));
    }
}

TEST_F(StoryCheckTest, ChecksTheWholePriceListOfAnAvatarTask) {
    SerTask& earrings =
        *WorldHolder::Instance().getEpisodeById("episode-avatar")->tasks().getTaskById(13);
    // Id 18 gets a price but no state, and id 19 below gets a place in the order but no price, so
    // each raises one finding.
    earrings.paidDecorPrices.push_back(
        {.serverId = 18, .price = 100, .purchaseMode = PurchaseMode::Coins});
    earrings.paidDecorOrder.push_back(19);

    const std::vector<std::string> findings = StoryCheck::run();
    const std::string place =
        "story/episode-avatar/tasks.json: task 13: step 1 (ChooseAvatarState): ";
    // ElementsAre demands exactly these two in this order, so a finding anywhere else in the
    // loaded content also fails the test.
    EXPECT_THAT(findings, ElementsAre(place + "the paid decor 19 has no price",
                                      place + "the server id 18 has no state"));
}

TEST_F(StoryCheckTest, FindsTheFaultsOfAHeroDefinition) {
    // The single state "bob" accounts for four of the eight messages: its transition, its skin,
    // its hidden use without the "default" skin and its missing "Color". In the draw order "hair"
    // exists, so only "hat" is reported.
    const auto hero = JSONObject::read<HeroDefinition>(JSONObject(R"({
        "heroAnimation": "task_heroes/lily", "episodeHeroType": "SecondaryHero",
        "idleAnimations": [{"idleAnimation": "dance"}],
        "groups": [
            {"groupId": "hair", "dependentGroups": {"groupIds": ["brows"], "property": "Color"},
             "states": [{"stateId": "bob", "skin": "bob", "transitionAnimation": "TouchHair"}]},
            {"groupId": "hair"}],
        "incompatibleGroups": [{"taskGroups": [{"groupId": "hair", "hiddenStateId": "bob"}]}],
        "groupDrawOrder": ["hair", "hat"]})"));

    EXPECT_THAT(
        HeroDefinitionValidator::checkValidation(*hero, *SkeletonData::get(hero->heroAnimation)),
        ElementsAre(
            "this group is duplicate: Groups/hair",
            "Transition animation is not found in Transitions: Groups/hair/States/bob/Transition "
            "animation/TouchHair",
            "This skeleton animation is not found: IdleAnimations/idleAnimation/dance",
            "This skin in not found in skeleton: Groups/bob",
            R"([Incompatible Groups] Hidden state "hair/bob" must have "default" skin.)",
            R"([Dependent Groups] "hair/bob" has missing state property "Color".)",
            R"([Dependent Groups] "hair" has missing dependent group id "brows".)",
            R"([Group Draw Order] There is no group with id "hat". Refresh draw order groups list.)"));
}

/// The depths of the sprites on and below the group.
void collectDepths(const SerGroup& group, std::vector<int>& depths) {
    for (const SerObject& object : group.childObjects) {
        depths.push_back(object.depth);
    }
    for (const Ref<SerGroup>& child : group.childGroups) {
        // Depths are appended and the vector is never cleared, so the caller can gather several
        // groups into one.
        collectDepths(*child, depths);
    }
}

// A new look grows in from its middle, and a ruin at its depth could be drawn over it, by whichever
// of the two was drawn last.
TEST_F(StoryCheckTest, EveryRuinLiesBelowTheLooksThatReplaceIt) {
    for (const char* id : {"episode-1", "episode-2", "episode-3"}) {
        const Ref<EpisodeInfo> room = WorldHolder::Instance().getEpisodeById(id);
        for (const auto& [groupId, group] : room->room()->stateGroups()) {
            std::vector<int> ruin;
            std::vector<int> looks;
            for (const Ref<SerGroup>& look : group->childGroups) {
                // A child visible in the default state counts as ruin, even if other states show
                // it too; the rest are looks.
                collectDepths(*look, look->isVisibleIn(SerGroup::DEFAULT_STATE) ? ruin : looks);
            }
            // The maximum or minimum of an empty range is undefined, so groups lacking either side
            // are skipped.
            if (!ruin.empty() && !looks.empty()) {
                // The comparison is strict because equal depths leave the order open: ruin depths
                // 3 and 5 pass against looks from 6, but fail against looks from 5.
                EXPECT_LT(std::ranges::max(ruin), std::ranges::min(looks)) << id << " " << groupId;
            }
        }
    }
}

} // namespace
