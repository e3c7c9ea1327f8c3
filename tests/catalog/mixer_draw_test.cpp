/*
 * Checks how MergeRequiredItems picks what a mixer asks for next: first from a script, then by a
 * weighted draw that the board may steer. A fake mixer supplies the current request and the
 * preferred candidates, and records what it is told to remember. The second draw needs the first
 * one's result as the current request, since the sequence goes on from there.
 */
#include "catalog/items_list.h"
#include "catalog/merge_required_items.h"
#include "support/game_test.h"
#include "support/open_board.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using MixerDrawTest = GameTest;

/// A mixer held by no board: the test says what a board would answer.
class MixerInHand final : public IMixerOnBoard {
public:
    const std::vector<MergeItemRequirement>& currentRequest() const override { return request; }
    const MergeItems& itemsCreatedBy(const MergeItem&) const override { return created; }
    // Answers with the prepared list whatever candidates are offered, so a test can prefer an item
    // the draw would not reach by itself.
    ItemProbabilityPairs preferredCandidates(const ItemProbabilityPairs&, bool) override {
        return preferred;
    }
    void remember(const std::vector<MergeItemRequirement>& drawn) override {
        remembered.push_back(drawn);
    }

    std::vector<MergeItemRequirement> request;
    MergeItems created;
    ItemProbabilityPairs preferred;
    std::vector<std::vector<MergeItemRequirement>> remembered;
};

TEST_F(MixerDrawTest, AScriptedRequestIsKeptOutOfTheHistoryAndTheNextComesFromTheBoardsChoice) {
    MergeRequiredItems table;
    table.possibleItems = {{"makeup-item", {{0, 1}, {1, 1}}}, {"spa-item", {{0, 1}}}};
    // The request with sequenceId 1 takes entry 1. Its level 2 is not among the possible levels 0
    // and 1, so it can only come from the script.
    table.firstRequirements = {{}, {{"makeup-item", 2}}};
    // Works from possibleItems, so it has to run after they are set.
    table.generateProbabilityPairs(ItemsList::Instance());
    MixerInHand mixer;

    const std::vector<MergeItemRequirement> scripted = table.getItemsToCharge(mixer, nullptr, true);
    ASSERT_EQ(scripted.size(), 1u);
    EXPECT_EQ(scripted[0].mergeItemSerializationId, "makeup-item:2");
    EXPECT_EQ(scripted[0].sequenceId, 1);
    EXPECT_TRUE(mixer.remembered.empty());

    const MergeItem& spa = itemOf("spa-item:0");
    mixer.request = scripted;
    // The generator makes only make-up; the board prefers the spa item all the same.
    mixer.created = {&itemOf("makeup-item:0")};
    mixer.preferred = {{&spa, 1}};
    const MergeItems generators{&itemOf("makeupspa-creator:0")};
    const std::vector<MergeItemRequirement> drawn =
        table.getItemsToCharge(mixer, &generators, true);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].mergeItemSerializationId, "spa-item:0");
    // One more than the scripted request's 1.
    EXPECT_EQ(drawn[0].sequenceId, 2);
    // Only the drawn request is remembered; the scripted one left the history empty.
    EXPECT_THAT(mixer.remembered, ElementsAre(drawn));
}

} // namespace
