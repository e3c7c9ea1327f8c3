/*
 * Checks when components get their hooks, and what becomes of scene objects after destroy.
 * Components append words to one shared string, trace, and the tests compare it whole, so both
 * order and count matter. A destroyed object still gets its updates in the next frame, and only
 * then is it disabled and gone. Several tests compare ObjectLifetimes::liveCount before and after,
 * to show that handlers, tasks and routines let go of what they held.
 */
#include "platform/base/main_loop.h"
#include "platform/base/object_lifetimes.h"
#include "platform/scene/stage.h"
#include "support/screen_test.h"

namespace {

// Outlives each test, so the fixture's constructor clears it for the next one.
std::string trace;

class Tracer : public Component {
    void note(const char* hook) { trace += sceneObject().name() + "." + hook + " "; }
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onFirstFrame() override { note("first"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onDisabled() override { note("disabled"); }
    void onDestroyed() override { note("destroyed"); }
};
REGISTER_COMPONENT(Tracer);

/// Closes itself on a click, and then pays out what it sold.
class Seller : public Component {
public:
    // Resumes once the payment is done, which may be after the scene object was destroyed, and
    // still uses buy_ then.
    Task<void> sell(Task<void> payment) {
        co_await payment;
        buy_->setEnabled(false);
        trace += "paid ";
    }

    Routine tick() {
        for (;;) {
            trace += "tick ";
            co_yield NextFrame{};
        }
    }

private:
    void onCreated() override {
        buy_->clicked.add(this, [this] { sceneObject().destroy(); });
        // Runs after the handler that destroys the object, and still reads buy_. The Ref it
        // captures closes a ring from seller to button to handler and back, which the object's
        // destruction has to break for the memory to be freed.
        buy_->clicked.add(this, [this, cycle = Ref<Seller>(this)] { trace += buy_->name(); });
    }

    Child<Button> buy_{this, "buy"};
};
REGISTER_COMPONENT(Seller);

class Thrower : public Component {
    void onUpdate() override { throw std::runtime_error("broken"); }
};

class SceneObjectTest : public ScreenTest {
protected:
    SceneObjectTest() { trace.clear(); }

    static std::string takeTrace() { return std::exchange(trace, {}); }
    static Seller& openShop() {
        return *load(R"(<panel with="Seller"><button name="buy" size="100"/></panel>)")
                    ->component<Seller>();
    }
};

TEST_F(SceneObjectTest, HooksRunInOrder) {
    const auto root = load(R"(<node name="a" with="Tracer">
                                <node name="b" with="Tracer" active="false"/></node>)");
    // The child is created before its parent; b, being inactive, is not enabled yet.
    EXPECT_EQ(takeTrace(), "b.created a.created a.enabled ");
    runFrames();
    EXPECT_EQ(takeTrace(), "a.first a.update a.late ");
    root->get("b").setActive(true);
    Stage::setPaused(true);
    EXPECT_EQ(takeTrace(), "b.enabled a.pause b.pause ");
    runFrames();
    takeTrace();

    root->destroy();
    EXPECT_FALSE(root->isGone());
    runFrames();
    // Disabling goes from child to parent, destroying from parent to child.
    EXPECT_EQ(takeTrace(), "a.update b.update a.late b.late b.disabled a.disabled a.destroyed "
                           "b.destroyed ");
    EXPECT_TRUE(root->isGone());
    EXPECT_TRUE(root->children().empty());
}

TEST_F(SceneObjectTest, AThrowingHookDoesNotStopTheOthers) {
    Stage::createWith<Thrower>("thrower");
    Stage::createWith<Tracer>("a");
    runFrames();
    EXPECT_EQ(takeTrace(), "a.created a.enabled a.first a.update a.late ");
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(SceneObjectTest, AHandlerMayDestroyItsOwnerAndNothingLeaks) {
    const size_t objectsBefore = ObjectLifetimes::liveCount();
    const Weak<Seller> seller = &openShop();
    tap({0, 0});
    EXPECT_EQ(takeTrace(), "buy");
    runFrames();
    EXPECT_FALSE(seller);
    EXPECT_EQ(ObjectLifetimes::liveCount(), objectsBefore);
}

TEST_F(SceneObjectTest, ATaskOutlivesItsSceneButARoutineDoesNot) {
    const size_t objectsBefore = ObjectLifetimes::liveCount();
    Seller& seller = openShop();
    seller.sell(delayMs(500));
    seller.startRoutine(seller.tick());
    seller.sceneObject().destroy();
    runFor(1);
    // The routine stops after two ticks, though a full second of frames runs. The payment, due
    // after 500 ms, comes later than that and is still booked.
    EXPECT_EQ(takeTrace(), "tick tick paid ");
    EXPECT_EQ(ObjectLifetimes::liveCount(), objectsBefore);
}

TEST_F(SceneObjectTest, ATaskThatIsNeverResumedIsFreed) {
    const size_t objectsBefore = ObjectLifetimes::liveCount();
    {
        // Is never completed and goes at the end of the block, and the waiting task must go with
        // it. The empty trace shows that the rest of sell did not run.
        const Completion<void> payment;
        Seller& seller = openShop();
        seller.sell(payment.task());
        seller.sceneObject().destroy();
        runFrames(2);
    }
    runFrames();
    EXPECT_EQ(takeTrace(), "");
    EXPECT_EQ(ObjectLifetimes::liveCount(), objectsBefore);
}

TEST_F(SceneObjectTest, WhatIsAddedToADestroyedObjectIsDestroyedToo) {
    const Ref<SceneObject> parent = Stage::createObject("parent");
    parent->destroy();
    runFrames();
    const Ref<ScrollView> late = parent->addChild<ScrollView>();
    runFrames();
    EXPECT_TRUE(late->isGone());
    // A component is gone at once, while the child above was given a frame.
    EXPECT_TRUE(parent->addComponent<Tracer>().isGone());
}

TEST_F(SceneObjectTest, ReparentingKeepsThePlaceOnTheScreen) {
    const auto root = load(R"(<node>
        <node pos="100 50" scale="2" rotation="30" alpha="0.5">
          <node name="moved" pos="10 20" rotation="15" alpha="0.5"/></node>
        <node name="target" pos="-40 0" scale="-0.5 0.5" rotation="90"/></node>)");
    SceneObject& moved = root->get("moved");
    const Vec2 corner = moved.toWorld({7, 3});
    EXPECT_FLOAT_EQ(moved.worldAlpha(), 0.25f);

    moved.setParent(root->get("target"));
    EXPECT_LT(distance(moved.toWorld({7, 3}), corner), 0.01f);
    // The object keeps its own 0.5, so what shows changes from 0.25: the place on the screen is
    // preserved, not the opacity.
    EXPECT_FLOAT_EQ(moved.worldAlpha(), 0.5f);
    // By now root is an ancestor of moved through target, so this would close a loop.
    EXPECT_THROW(root->setParent(moved), std::logic_error);
}

} // namespace
