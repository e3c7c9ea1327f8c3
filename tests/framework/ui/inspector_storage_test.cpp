/*
 * Checks a key-value store filled from an attribute string: which of two equal keys counts, what a
 * change at run time does, and what a lookup without a match returns.
 */
#include "framework/ui/inspector_storage.h"
#include "support/game_test.h"

namespace {

using InspectorStorageTest = GameTest;

TEST_F(InspectorStorageTest, TheLastPairCountsAndSetChangesTheFirst) {
    InspectorStorage<std::string, int> storage;
    parseAttribute({"table", "a: 1; a: 2; b: 5"}, storage);
    EXPECT_EQ(storage.get("a"), 2);
    storage.set("a", 3);
    storage.set("c", 4);
    EXPECT_EQ(storage.values(), (std::vector{3, 5, 4}));
    // The set changed the first "a" pair to 3. Once the lookup is rebuilt, the untouched last pair
    // wins again with 2.
    storage.resetCache();
    EXPECT_EQ(storage.values(), (std::vector{2, 5, 4}));
}

TEST_F(InspectorStorageTest, MissingAndAbsentKeysGiveTheDefault) {
    const InspectorStorage<std::string, int> storage;
    EXPECT_EQ(storage.get("coin"), 0);
    EXPECT_TRUE(hasLogged("Key is missing coin"));
    EXPECT_FALSE(storage.hasKey(std::nullopt));
    EXPECT_FALSE(storage.tryGetValue(std::nullopt));
    EXPECT_EQ(takeErrors(), std::vector<std::string>{"[Caught][InspectorStorage] key is null"});
}

} // namespace
