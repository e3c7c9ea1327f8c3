/*
 * Checks that a reward pop-up reports its end once however often it is tapped, and that one which
 * cannot open still lets its caller go on. Both tests count callbacks, and the second fills the
 * scene with another pop-up first.
 */
#include "popups/ui/message_designs.h"
#include "popups/ui/reward_pop_up.h"
#include "support/scene_test.h"

namespace {

using RewardPopUpTest = SceneTest;

TEST_F(RewardPopUpTest, EveryWayOutFliesThePrizesOnceAndContinues) {
    int continues = 0;
    int closes = 0;
    RewardPopUp::createPopUp(*scene, {{.crystals = 5, .coins = 20}}, [&](RewardPopUp& popUp) {
        popUp.signalContinueClick.AddListener(nullptr, [&] { ++continues; });
        popUp.signalOnClose.AddListener(nullptr, [&] { ++closes; });
    });
    PopUp& popUp = settledPopUp();
    tap(popUp.sceneObject().get<Widget>("closeButton"));
    tap(popUp.sceneObject().get<Widget>("continueButton"));
    tap(OUTSIDE);
    // The taps have been taken but hiding has not begun, so the counts are read only after
    // whenHidden.
    EXPECT_FALSE(popUp.hideStarted());

    await(popUp.whenHidden());
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(closes, 0);
}

TEST_F(RewardPopUpTest, ARewardThatCannotOpenTellsItsCallerAtOnce) {
    int dropped = 0;
    InWorkPopUp::create(*scene, {});
    // The set-up callback must not run for a pop-up that never opens; only the last callback may.
    RewardPopUp::createPopUp(*scene, {}, [](RewardPopUp&) { ADD_FAILURE(); }, [&] { ++dropped; });
    const Task<void> shown = RewardPopUp::show(scene, {});
    runFrames(1);
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(shown.isDone());
    EXPECT_EQ(settledPopUp().sceneObject().name(), "InWorkPopUp");
}

} // namespace
