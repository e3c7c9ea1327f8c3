/*
 * Checks that a weighted pick keeps within its list at the edges of the draw, and that draws
 * without repetition yield each element once.
 */
#include "core/util/u_random.h"

#include "support/game_test.h"

#include <gmock/gmock.h>

namespace {

using RandomHelpersTest = GameTest;

TEST_F(RandomHelpersTest, AWeightedPickAlwaysFindsAnItem) {
    // The weights total 4, so 0.25 * 4 = 1 lands on the first item's upper edge and still picks
    // it, while 0.26 * 4 = 1.04 passes it.
    EXPECT_EQ(URandom::pickWeighted({1, 3}, 0.25F), 0U);
    EXPECT_EQ(URandom::pickWeighted({1, 3}, 0.26F), 1U);
    EXPECT_EQ(URandom::pickWeighted({0, 0}, 0.9F), 0U);
    // For some of these totals, 1 / (1 / total) rounds to more than the total.
    for (float weight = 1; weight < 200; ++weight) {
        EXPECT_EQ(URandom::pickWeighted({0.1F, weight, 0}, 1), 1U) << weight;
    }
    EXPECT_EQ(URandom::getProbabilityItem(std::vector<std::pair<int, float>>()), 0);
}

TEST_F(RandomHelpersTest, DrawsWithoutRepetitionGiveEveryElementOnce) {
    const std::vector<int> source{1, 2, 3, 4, 5};
    UniqueRandom<int> unique(source);
    std::vector<int> drawn;
    while (const std::optional<int> element = unique.tryGetRandomElement()) {
        drawn.push_back(*element);
    }
    EXPECT_THAT(drawn, testing::UnorderedElementsAreArray(source));

    Random generator(7);
    // Asking for nine of five elements gives the five.
    EXPECT_THAT(URandom::getRandomElements(source, 9, generator),
                testing::UnorderedElementsAreArray(source));
    EXPECT_EQ(URandom::getRandomElements(source, 2, generator).size(), 2U);
}

} // namespace
