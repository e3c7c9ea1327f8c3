#include "framework/time/backend_time_manager.h"
#include "platform/base/object_lifetimes.h"
#include "platform/device/application.h"
#include "platform/ui/ui_root.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class TimedPopUp : public PopUp {
    bool doNotStartOnInvalidTime() const override { return true; }
};
REGISTER_COMPONENT(TimedPopUp);

class PopUpTest : public SceneTest {
protected:
    PopUpTest() { Layouts::define("timed_pop_up", R"(<popUp with="TimedPopUp"/>)"); }

    Ref<PopUp> open() {
        const Ref<PopUp> popUp = await(PopUp::open<PopUp>(*scene, "timed_pop_up"));
        popUp->signalOnClose.AddListener(nullptr, [this] { signals.push_back("close"); });
        popUp->signalOnHide.AddListener(nullptr, [this] { signals.push_back("hide"); });
        return popUp;
    }

    std::vector<std::string> signals;
};

TEST_F(PopUpTest, SlidesInOverTheDimAndIgnoresOutsideClicksForASecond) {
    const Ref<PopUp> popUp = open();
    const Widget& frame = popUp->popUpHolder()->widget();
    EXPECT_EQ(frame.position(), (Vec2{-2 * frame.width(), 0}));
    runFor(0.8);
    EXPECT_FALSE(popUp->fullyVisible());
    runFor(0.1);
    EXPECT_TRUE(popUp->fullyVisible());
    EXPECT_EQ(frame.position(), Vec2());
    EXPECT_FLOAT_EQ(popUp->blackOverlay()->sceneObject().alpha(), 0.6f);

    tap(OUTSIDE);
    EXPECT_FALSE(popUp->hideStarted());
    runFor(0.15);
    tap(frame);
    EXPECT_FALSE(popUp->hideStarted());
    tap(OUTSIDE);
    EXPECT_TRUE(popUp->hideStarted());
    runFor(0.3);
    EXPECT_THAT(signals, ElementsAre("close", "hide"));
    EXPECT_FALSE(popUp.isAlive());
}

// Two of its widths away would leave it half in sight at the side of a wide window.
TEST_F(PopUpTest, OnAWideWindowFliesInFromBeyondItsEdge) {
    Screen::setSize({1600, 900});
    runFrames();
    const Ref<PopUp> popUp = open();
    const Widget& frame = popUp->popUpHolder()->widget();
    EXPECT_LE(frame.worldRect().max.x, UiRoot::screenRect().min.x);
    runFor(0.9);
    EXPECT_EQ(frame.position(), Vec2());
}

TEST_F(PopUpTest, StackByDepthAndHoldTheRoutesUntil200MsAfterTheLastCloses) {
    const Ref<PopUp> lower = open();
    const Ref<PopUp> upper = open();
    EXPECT_EQ(upper->myDepth(), lower->myDepth() + 5);
    runFor(1.1);

    send(InputEvent::Type::Back);
    runFor(1);
    EXPECT_THAT(scene->popUps(), ElementsAre(lower));
    EXPECT_EQ(scene->hooks.back(), "covered");

    tapInPopUp("closeButton");
    EXPECT_EQ(scene->hooks.back(), "uncovered");
    runFrames(11);
    EXPECT_TRUE(scene->routeLocker().isBlocked());
    runFrames(2);
    EXPECT_FALSE(scene->routeLocker().isBlocked());
}

TEST_F(PopUpTest, EveryDroppedRequestIsReportedAndBlocksNoLaterOne) {
    const auto first = PopUp::open<PopUp>(*scene, "timed_pop_up");
    EXPECT_FALSE(await(PopUp::open<PopUp>(*scene, "timed_pop_up")));
    EXPECT_TRUE(await(first));

    EXPECT_FALSE(await(PopUp::open<TimedPopUp>(*scene, "InWorkPopUp")));
    EXPECT_FALSE(await(PopUp::open<PopUp>(*scene, "NoSuchPopUp")));
    EXPECT_EQ(takeErrors().size(), 2u);

    BackendTimeManager::start();
    EXPECT_FALSE(await(PopUp::open<PopUp>(*scene, "timed_pop_up")));
    EXPECT_TRUE(hasLogged("PopUp hidden on invalid time"));
    EXPECT_TRUE(await(PopUp::open<PopUp>(*scene, "InWorkPopUp")));
}

TEST_F(PopUpTest, TwoHundredOpeningsLeaveNoObjectBehind) {
    const auto openAndClose = [this] {
        const Ref<PopUp> popUp = await(PopUp::open<PopUp>(*scene, "RateGamePopUp"));
        popUp->signalOnHide.AddListener(popUp.get(), [popUp] {});
        runFrames(4);
        popUp->hideInitiated();
        await(popUp->whenHidden());
    };
    openAndClose();
    runFor(1);
    const size_t before = ObjectLifetimes::liveCount();

    for (int i = 0; i < 200; ++i) {
        openAndClose();
    }
    runFor(1);
    EXPECT_EQ(ObjectLifetimes::liveCount(), before);
}

} // namespace
