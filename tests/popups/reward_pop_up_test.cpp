#include "popups/reward_pop_up.h"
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
    EXPECT_FALSE(popUp.hideStarted());

    await(popUp.whenHidden());
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(closes, 0);
}

} // namespace
