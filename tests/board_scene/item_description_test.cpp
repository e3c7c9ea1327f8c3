/*
 * Checks the title and the hint text that ItemDescription::of builds from an item and its
 * MergeItemInfo. Each test starts from the same bag, switches on single facts in the info and
 * compares the whole wording, so separators and trailing spaces count. Where several facts hold at
 * once, the expectations fix which one wins.
 */
#include "board_scene/info/item_description.h"

#include "board/rules/merge_item_info.h"
#include "catalog/merge_item.h"
#include "support/game_test.h"

namespace {

class ItemDescriptionTest : public GameTest {
protected:
    ItemDescriptionTest() {
        item.displayName = "Bag";
        // Levels count from 0 in the data and from 1 on screen: 2 is shown as "Level 3".
        item.level = 2;
        info.hasLevel = true;
    }

    // Builds the description anew on each call, so a test can change a field between two
    // expectations.
    ItemDescription described() const { return ItemDescription::of(item, info); }

    MergeItem item;
    MergeItemInfo info;
};

TEST_F(ItemDescriptionTest, MaxLevelFollowsTheOtherHintsUnlessTheItemHasItsOwnText) {
    info.isMaxLevel = true;
    EXPECT_EQ(described().text, "The item has max level. ");

    info.canConsume = true;
    info.consumeAmount = 50;
    EXPECT_EQ(described().text, "TAP to collect 50\nThe item has max level. ");

    // The item's own text takes the place of the max level hint and is joined by a space where
    // that hint had a line break.
    item.customInfoText = "Shiny.";
    EXPECT_EQ(described().text, "TAP to collect 50 Shiny.");
}

TEST_F(ItemDescriptionTest, AGeneratorAtItsTopLevelSaysOnlyThatItProduces) {
    info.isMaxLevel = true;
    info.producedByInteraction = MergeProducedByInteraction::Click;
    EXPECT_EQ(described().text, "TAP to produce new items.");
}

TEST_F(ItemDescriptionTest, AWebbedItemSaysHowTheWebComesOff) {
    info.isBlocked = true;
    info.producedOnMerge = &item;
    EXPECT_EQ(described().text,
              "Merge its twin onto it to free it from the web. MERGE two items to create next "
              "level item");
}

TEST_F(ItemDescriptionTest, AChestThatWaitsSaysOnlyThat) {
    info.producedOnMerge = &item;
    info.lockedChestInfo = {.isBeingOpened = true};
    EXPECT_EQ(described().title, "Bag Level 3 (locked)");
    EXPECT_EQ(described().text, "You can speed up the opening or wait until it ends.");

    // Assigns a whole new value, so isBeingOpened is back at its default and "(locked)" leaves the
    // title.
    info.lockedChestInfo = {.blockedByOtherChest = true};
    EXPECT_EQ(described().title, "Bag Level 3");
    EXPECT_TRUE(described().text.starts_with("You are opening another chest"));

    // blockedByOtherChest is still set; an opened chest no longer mentions it.
    info.lockedChestInfo->isOpened = true;
    EXPECT_EQ(described().text, "MERGE two items to create next level item");
}

TEST_F(ItemDescriptionTest, TheTitleNamesTheLevelAndWhatHoldsTheItemBack) {
    EXPECT_EQ(described().title, "Bag Level 3");
    info.isBlocked = true;
    EXPECT_EQ(described().title, "Bag Level 3 (blocked)");
    // isBlocked stays true here, so the bubble takes precedence over the web in the title.
    info.bubbleUnlock = true;
    EXPECT_EQ(described().title, "Bag Level 3 (in bubble)");
    info.hasLevel = false;
    EXPECT_EQ(described().title, "Bag (in bubble)");
}

} // namespace
