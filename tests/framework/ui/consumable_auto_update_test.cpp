/*
 * Checks a counter that shows prize pieces arriving one by one. While animation mode is on, the
 * shown number moves only by the amounts passed in, and leaving the mode brings it to the real
 * amount. The test class records each drawn number for comparison.
 */
#include "framework/ui/consumable_auto_update.h"
#include "support/screen_test.h"

namespace {

class TestCounter : public ConsumableAutoUpdate {
public:
    int amount = 100;
    std::vector<int> drawn;
    LayoutTemplate piece;

private:
    LayoutTemplate flyingPrizeTemplate() const override { return piece; }
    int getCurrentCount() const override { return amount; }
    void updateDisplay(int count) override { drawn.push_back(count); }
};

class ConsumableAutoUpdateTest : public ScreenTest {
protected:
    Ref<SceneObject> root = load("<panel/>");
    TestCounter& counter = root->addChild()->addComponent<TestCounter>();
};

TEST_F(ConsumableAutoUpdateTest, CountsPiecesInAndThenCatchesUp) {
    counter.enableAnimationMode();
    counter.subtractCount(30);
    counter.addCount(10);
    runFor(0.1);
    EXPECT_GT(counter.sceneObject().scale().x, 1.1f);

    // The mode nests: this second enable needs its own disable, so the first one below does not
    // yet show 120.
    counter.enableAnimationMode();
    // The list holds no 75, so this does not lower the 80 already shown.
    counter.subtractCount(5);
    counter.amount = 120;
    counter.updateCount(120);
    counter.disableAnimationMode();
    counter.addCount(20);
    counter.disableAnimationMode();
    // A negative count is not drawn.
    counter.updateCount(-5);
    EXPECT_EQ(counter.drawn, (std::vector{100, 70, 80, 80, 100, 120}));
}

TEST_F(ConsumableAutoUpdateTest, MakesPiecesBesideItself) {
    EXPECT_FALSE(counter.createPrizePiece());
    EXPECT_EQ(takeErrors(), std::vector<std::string>{"[Caught] flyingPrizeTemplate is missing"});

    Layouts::define("test/piece", "<sprite with='ConsumablePrizeFlyingPiece'/>");
    counter.piece = LayoutTemplate("test/piece");
    // The piece becomes a sibling of the counter, not its child.
    EXPECT_EQ(counter.createPrizePiece()->gameObject().parent(), root.get());
}

} // namespace
