/*
 * Checks the life of pop-ups in a scene: how they slide in, lay out a title, stack, close and are
 * freed. Most tests use a small layout whose component refuses to open while the time is invalid.
 * The open() helper waits for the pop-up and records its close and hide signals in order. Time
 * moves only as far as the tests run it, through runFor and runFrames, so animation and locks can
 * be checked in mid-course.
 */
#include "framework/time/backend_time_manager.h"
#include "platform/base/object_lifetimes.h"
#include "platform/device/application.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class TimedPopUp : public PopUp {
    bool doNotStartOnInvalidTime() const override { return true; }
};
// Lets the layouts below name the class in their "with" attribute.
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
    // It starts two of its own widths to the left of its resting place, which is the zero position
    // checked after the slide.
    EXPECT_EQ(frame.position(), (Vec2{-2 * frame.width(), 0}));
    runFor(0.8);
    EXPECT_FALSE(popUp->fullyVisible());
    runFor(0.1);
    EXPECT_TRUE(popUp->fullyVisible());
    EXPECT_EQ(frame.position(), Vec2());
    EXPECT_FLOAT_EQ(popUp->blackOverlay()->sceneObject().alpha(), 0.6f);

    // The pop-up is fully visible, but less than a second has passed since it opened, so a click
    // outside is still ignored. The 0.15 seconds below carry it past that limit.
    tap(OUTSIDE);
    EXPECT_FALSE(popUp->hideStarted());
    runFor(0.15);
    // Even after the first second, a click on the frame itself closes nothing.
    tap(frame);
    EXPECT_FALSE(popUp->hideStarted());
    tap(OUTSIDE);
    EXPECT_TRUE(popUp->hideStarted());
    runFor(0.3);
    EXPECT_THAT(signals, ElementsAre("close", "hide"));
    // The test still holds its reference, but the object behind it is destroyed once the hiding is
    // over.
    EXPECT_FALSE(popUp.isAlive());
}

// A title that would shrink far on one line takes two at nearly full size, the ribbon growing
// upwards for them; one that shrinks a little, or whose label keeps to one line, stays as it was.
TEST_F(PopUpTest, ALongTitleTakesTwoLinesInARibbonThatGrowsUpwards) {
    Layouts::define("two_lines", R"(<popUp with="TimedPopUp" title="Rewards"/>)");
    Layouts::define("one_line", R"(<popUp with="TimedPopUp" title="Rewards" titleLines="1"/>)");
    const std::string longTitle = "Lightning offer of energy for everyone";
    for (const std::string layout : {"two_lines", "one_line"}) {
        const Ref<PopUp> popUp = await(PopUp::open<PopUp>(*scene, layout));
        runFor(1);
        const auto& ribbon = *popUp->sceneObject().find<Widget>("ribbon");
        const auto& title = *popUp->sceneObject().find<Label>("popUpTitle");
        // Measured before the title is changed, as the size to compare with and to return to.
        const Rect laidOut = ribbon.worldRect();
        const auto shown = [&](const std::string& text) {
            popUp->setTitle(text);
            runFrames();
            // The share of the declared font size that is left after fitting: 1 means the title
            // was not shrunk. The frames run above let the new text be laid out first.
            return title.block().fittedFontSize() / title.fontSize();
        };

        EXPECT_FLOAT_EQ(shown("Rewards"), 1) << layout;
        const float share = shown(longTitle);
        if (layout == "two_lines") {
            EXPECT_EQ(title.block().lineCount(), 2);
            EXPECT_GT(share, 0.8f);
            EXPECT_GT(ribbon.worldRect().height(), laidOut.height() * 1.05f);
            // The lower edge stays within half a unit, so the added height goes to the top.
            EXPECT_NEAR(ribbon.worldRect().min.y, laidOut.min.y, 0.5f);
        } else {
            EXPECT_EQ(title.block().lineCount(), 1);
            EXPECT_LT(share, 0.75f);
            EXPECT_FLOAT_EQ(ribbon.worldRect().height(), laidOut.height());
        }
        // A short title again puts the ribbon back as the layout made it.
        EXPECT_FLOAT_EQ(shown("Rewards"), 1) << layout;
        EXPECT_FLOAT_EQ(ribbon.worldRect().height(), laidOut.height()) << layout;
        EXPECT_FLOAT_EQ(ribbon.worldRect().min.y, laidOut.min.y) << layout;
        popUp->hide();
        runFor(1);
    }
}

// Two of its widths away would leave it half in sight at the side of a wide window.
TEST_F(PopUpTest, OnAWideWindowFliesInFromBeyondItsEdge) {
    // Set before the pop-up opens, because its starting place depends on the size of the window.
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

    // Back closes the upper pop-up alone. The scene still counts as covered, since the lower one
    // remains.
    send(InputEvent::Type::Back);
    runFor(1);
    EXPECT_THAT(scene->popUps(), ElementsAre(lower));
    EXPECT_EQ(scene->hooks.back(), "covered");

    tapInPopUp("closeButton");
    EXPECT_EQ(scene->hooks.back(), "uncovered");
    // The routes are still locked 11 frames after the last pop-up closes and free two frames
    // later, which brackets the 200 ms.
    runFrames(11);
    EXPECT_TRUE(scene->routeLocker().isBlocked());
    runFrames(2);
    EXPECT_FALSE(scene->routeLocker().isBlocked());
}

TEST_F(PopUpTest, EveryDroppedRequestIsReportedAndBlocksNoLaterOne) {
    // Deliberately not awaited yet, so that the same pop-up is requested again while this request
    // is under way. The second request yields nothing and the first still succeeds.
    const auto first = PopUp::open<PopUp>(*scene, "timed_pop_up");
    EXPECT_FALSE(await(PopUp::open<PopUp>(*scene, "timed_pop_up")));
    EXPECT_TRUE(await(first));

    // The layout exists, but its pop-up is not of the type asked for, so the caller gets nothing.
    // The same layout opens below when asked for as a plain PopUp.
    EXPECT_FALSE(await(PopUp::open<TimedPopUp>(*scene, "InWorkPopUp")));
    EXPECT_FALSE(await(PopUp::open<PopUp>(*scene, "NoSuchPopUp")));
    EXPECT_EQ(takeErrors().size(), 2u);

    // Started without being given a backend time, so the time is invalid from here on. That stops
    // the pop-up that checks for it, while the other one opens.
    BackendTimeManager::start();
    EXPECT_FALSE(await(PopUp::open<PopUp>(*scene, "timed_pop_up")));
    EXPECT_TRUE(hasLogged("PopUp hidden on invalid time"));
    EXPECT_TRUE(await(PopUp::open<PopUp>(*scene, "InWorkPopUp")));
}

TEST_F(PopUpTest, TwoHundredOpeningsLeaveNoObjectBehind) {
    const auto openAndClose = [this] {
        const Ref<PopUp> popUp = await(PopUp::open<PopUp>(*scene, "RateGamePopUp"));
        // The listener holds a reference to the pop-up that owns the signal. Such a circle would
        // keep the object alive unless hiding breaks it, and that is what the count below would
        // show.
        popUp->signalOnHide.AddListener(popUp.get(), [popUp] {});
        runFrames(4);
        popUp->hideInitiated();
        await(popUp->whenHidden());
    };
    // One round goes ahead of the count, so that objects created once and kept, on first use, are
    // not taken for a leak.
    openAndClose();
    runFor(1);
    const size_t before = ObjectLifetimes::liveCount();

    for (int i = 0; i < 200; ++i) {
        openAndClose();
    }
    // Gives the last pop-up the same time to be cleaned up as the one before the first count.
    runFor(1);
    EXPECT_EQ(ObjectLifetimes::liveCount(), before);
}

} // namespace
