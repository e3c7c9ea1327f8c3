#include "platform/ui/scroll_view.h"
#include "support/screen_test.h"
#include "tournament/ui/tournament_leaderboard_rows.h"

#include <fmt/core.h>

namespace {

/// Ten rows 80 high, 20 apart, in a window of five, from y 250 to -250; each holder takes a row's
/// room at its edge.
class StickyRowTest : public ScreenTest {
protected:
    void start(int playerRow) {
        std::string rows;
        for (int row = 1; row <= 10; ++row) {
            rows += fmt::format(R"(<button name="r{}" size="400 80"/>)", row);
        }
        root_ = load(fmt::format(R"(<widget with="StickyWidget" size="400 500">
            <panel name="rowsInView" clip="rect" fill="0">
              <scroll name="scroll" axis="y" fill="0">
                <column name="table" gap="20" top="0">{}</column>
              </scroll>
            </panel>
            <widget name="topHolder" size="400 80" top="0"/>
            <widget name="bottomHolder" size="400 80" bottom="0"/>
            <widget name="placeholder" size="400 80" y="4000"/>
          </widget>)",
                                 rows));
        for (Button* row : root_->findAll<Button>()) {
            row->clicked.add(row, [this, row] { tapped_ = row->name(); });
        }
        root_->layOut();
        sticky().init(root_->get<Button>(fmt::format("r{}", playerRow)), scroll(),
                      root_->get<SceneObject>("table"));
        runFrames();
    }

    StickyWidget& sticky() const { return *root_->component<StickyWidget>(); }
    ScrollView& scroll() const { return root_->get<ScrollView>("scroll"); }

    /// What a tap at that height hits, if anything.
    std::string tappedAt(float y) {
        tapped_.clear();
        tap({0, y});
        return tapped_;
    }

    void scrollBy(float distance) {
        scroll().moveRelative({0, distance});
        runFrames();
    }

    Ref<SceneObject> root_;
    std::string tapped_;
};

TEST_F(StickyRowTest, AParkedRowHasItsEdgeToItselfAndEveryRowStaysReachable) {
    start(3);
    EXPECT_EQ(tappedAt(210), "r1");
    EXPECT_FALSE(sticky().isPlayerInTopHolder());

    // Past the top edge the player's row is parked there, and the fourth row, half under the
    // holder, is cut off a gap below it rather than showing beneath it.
    scrollBy(250);
    ASSERT_TRUE(sticky().isPlayerInTopHolder());
    EXPECT_EQ(tappedAt(210), "r3");
    EXPECT_EQ(tappedAt(160), "");
    EXPECT_EQ(tappedAt(140), "r4");

    // At the end the last row shows whole above the bottom edge.
    scroll().restrictWithinBounds();
    scrollBy(1000);
    scroll().restrictWithinBounds();
    runFrames();
    EXPECT_EQ(tappedAt(-210), "r10");
    EXPECT_EQ(tappedAt(210), "r3");

    // Back at the start the row is in its slot again and the whole window shows the list.
    scroll().resetPosition();
    runFrames();
    EXPECT_FALSE(sticky().isPlayerInTopHolder());
    EXPECT_EQ(tappedAt(210), "r1");
    EXPECT_EQ(tappedAt(10), "r3");
}

TEST_F(StickyRowTest, ARowBelowTheWindowIsParkedAtTheBottomWithTheRowsAboveItWhole) {
    start(8);
    ASSERT_TRUE(sticky().isPlayerInBottomHolder());
    EXPECT_EQ(tappedAt(-210), "r8");
    EXPECT_EQ(tappedAt(-160), "") << "the fifth row lies under the parked one";
    EXPECT_EQ(tappedAt(-110), "r4");

    scrollBy(130);
    EXPECT_EQ(tappedAt(-160), "");
    EXPECT_EQ(tappedAt(-140), "r6");
}

} // namespace
