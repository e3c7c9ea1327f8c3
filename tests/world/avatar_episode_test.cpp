#include "support/game_test.h"
#include "world/content/episode_info.h"
#include "world/content/world_game_content.h"
#include "world/content/world_holder.h"

#include <gmock/gmock.h>

namespace {

/// The avatar's episode as its chooser and start-up read it: every task is finished with decor 11
/// without costing or paying anything, and a variant counts as owned as soon as it costs nothing.
class AvatarEpisodeTest : public GameTest {
protected:
    AvatarEpisodeTest() {
        WorldGameContent::load();
        WorldHolder::Instance().loadWorld();
        episode = WorldHolder::Instance().getEpisodeById("episode-avatar");
    }

    Ref<SerTask> task(int id) const { return episode->tasks().getTaskById(id); }

    Ref<EpisodeInfo> episode;
};

TEST_F(AvatarEpisodeTest, EveryTaskIsFreeAndStartsOnItsDefaultDecor) {
    ASSERT_TRUE(episode);
    EXPECT_EQ(episode->tasks().getTotalTasks(), 27);
    for (const Ref<SerTask>& each : episode->tasks().tasksList.tasks) {
        SCOPED_TRACE(each->taskId());
        EXPECT_EQ(each->requiresCurrency()->amount, 0);
        EXPECT_TRUE(each->prizeItems().empty());
        EXPECT_EQ(each->prizeExperience(), 0);
        EXPECT_FALSE(each->milestoneBenefit);
        const SerTask::PricePair* standard = each->getPaidDecor(11);
        ASSERT_TRUE(standard && each->getStateByServerId(11));
        EXPECT_EQ(standard->purchaseMode, PurchaseMode::Free);
    }
}

/// A priced variant left at 0 would be everyone's at once, and an event's would be listed to all.
TEST_F(AvatarEpisodeTest, EveryVariantButTheFreeOnesHasAPriceOfAKindTheChooserKnows) {
    ASSERT_TRUE(episode);
    for (const Ref<SerTask>& each : episode->tasks().tasksList.tasks) {
        for (const SerTask::PricePair& variant : each->paidDecorPrices) {
            SCOPED_TRACE(each->taskId() + ".V" + std::to_string(variant.serverId));
            using enum PurchaseMode;
            EXPECT_THAT(variant.purchaseMode,
                        testing::AnyOf(Free, Coins, Crystals, SteppedVideo, DecorSale));
            EXPECT_EQ(variant.price > 0, variant.purchaseMode != Free);
        }
    }
}

TEST_F(AvatarEpisodeTest, TheTourFindsAFreeEarringAndAPaidHairstyle) {
    ASSERT_TRUE(episode);
    EXPECT_EQ(task(13)->episodeTaskType(), EpisodeTaskType::Clothes);
    EXPECT_EQ(task(13)->getPaidDecor(15)->purchaseMode, PurchaseMode::Free);
    EXPECT_EQ(task(6)->episodeTaskType(), EpisodeTaskType::Makeup);
    EXPECT_THAT(task(6)->getPaidDecor(13)->purchaseMode,
                testing::AnyOf(PurchaseMode::Coins, PurchaseMode::Crystals));
}

} // namespace
