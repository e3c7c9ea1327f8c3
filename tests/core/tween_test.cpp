/*
 * Runs action chains on a node through a tween manager and checks positions, call order and the
 * answer given to whoever awaits a chain. Actions are built first, joined with then, and start
 * when handed to the manager; an awaited chain answers true if it ran to its end and false if it
 * was stopped. Letters collected in the fixture's notes record which steps and end handlers ran.
 * The later tests use the game clock and the player's absence, and the last ones cover music and
 * sound effects.
 */
#include "core/tween/tween_manager.h"

#include "core/sound/sound_manager.h"
#include "core/storage/key_value.h"
#include "core/tween/ui_kit_tween.h"
#include "platform/base/main_loop.h"
#include "platform/base/presence.h"
#include "platform/scene/stage.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using Action = UTweenAction;
using testing::ElementsAre;

class TweenTest : public GameTest {
protected:
    Action note(char letter) {
        return Action::CallFunc([this, letter] { notes += letter; });
    }

    /// A long wait that notes the letter if it is stopped.
    Action noteStop(char letter) {
        // The nine seconds outlast every test that uses this, so a '?' in the notes would mean
        // that a stop was taken for a normal end.
        return Action::DelayTime(9).onEnd(
            [this, letter](bool isFinished) { notes += isFinished ? '?' : letter; });
    }

    // The references are dropped before the base class tears down what they point to.
    void TearDown() override {
        tween = nullptr;
        node = nullptr;
        GameTest::TearDown();
    }

    Ref<UTweenManager> tween = &Stage::createWith<UTweenManager>("manager");
    Ref<Widget> node = Stage::createObject<Widget>("node");
    std::string notes;
};

TEST_F(TweenTest, AChainRunsStepByStepAndIsAwaitedWhole) {
    const Task<bool> done = tween->runActionAsync(
        node, note('A')
                  .then(Action::MoveTo(0.5F, 100, 0).eased(Easing::EaseOutBack))
                  .then(note('B'))
                  .then(Action::MoveToBezier(0.5F, {150, 50}, {200, 0})));
    // A leading step that takes no time runs within the call, before any frame.
    EXPECT_EQ(notes, "A");
    runFrames(15);
    // Halfway through its 0.5 seconds the eased move is already beyond its target of 100, and it
    // must still end exactly there.
    EXPECT_NEAR(node->position().x, 106, 0.01);
    runFrames(15);
    EXPECT_EQ(node->position().x, 100);
    EXPECT_EQ(notes, "AB");
    runFrames(15);
    // The middle point lies on the curve itself. Were it a quadratic control point, the node would
    // be at y = 0.5 * 50 = 25 halfway, not 50.
    EXPECT_NEAR(distance(node->position(), {150, 50}), 0, 0.01);
    EXPECT_FALSE(done.isDone());
    runFrames(15);
    EXPECT_TRUE(done.isDone() && done.result());
}

TEST_F(TweenTest, RepeatsStartFromWhereTheNodeStands) {
    // Three rounds give 3 * 810 = 2430 degrees, not wrapped at 360. A count of zero still runs one
    // round.
    for (const auto& [times, degrees] : {std::pair(3, 2430), {1, 810}, {0, 810}}) {
        node->setRotation(0);
        await(tween->runActionAsync(node, Action::Repeat(Action::RotateBy(0.1F, 810), times)));
        EXPECT_EQ(node->rotation(), degrees);
    }
    tween->runAction(
        node, note('A').then(Action::RepeatForever(Action::DelayTime(0.5F).then(note('B')))));
    // A round that takes no time must not hang the frame: C is noted once, while the other loop
    // notes B at 0.5, 1.0 and 1.5 seconds.
    tween->runAction(node, Action::RepeatForever(note('C')));
    runFor(1.6);
    EXPECT_EQ(notes, "ACBBB");
}

TEST_F(TweenTest, AStepHearsEveryEndOfItsOwnAndARepeatCountsItsRoundsOnce) {
    const auto hear = [this](char letter) {
        return [this, letter](bool isFinished) { notes += isFinished ? letter : '!'; };
    };
    const Action spin = Action::Repeat(Action::RotateBy(0.1F, 90).onEnd(hear('S')), 3);
    node->setRotation(0);
    EXPECT_TRUE(await(tween->runActionAsync(node, spin)));
    EXPECT_EQ(node->rotation(), 270);
    EXPECT_EQ(notes, "SSS");
    // Running the same action again does not renew its count: one more round is made, 270 + 90 =
    // 360, with one more S.
    EXPECT_TRUE(await(tween->runActionAsync(node, spin)));
    EXPECT_EQ(node->rotation(), 360) << "its rounds were spent by the first run";
    EXPECT_EQ(notes, "SSSS");

    // The handler belongs to the first step: it hears that step end, and no stop after it.
    notes.clear();
    const Task<bool> chain = tween->runActionAsync(
        node, Action::DelayTime(0.1F).then(Action::DelayTime(9)).onEnd(hear('F')));
    runFor(0.5);
    EXPECT_EQ(notes, "F");
    tween->stopAllActions(node);
    EXPECT_EQ(notes, "F");
    EXPECT_FALSE(chain.result());
}

TEST_F(TweenTest, StoppingByFieldOrTagEndsOnlyThoseChains) {
    const auto colour =
        tween->runActionAsync(node, UiKitTween::ColorTo.createAction(1, {}).then(note('A')));
    // A tag passed to runAction covers the first step, while tagged() on a chain also holds for
    // the step after it. Two frames later both chains have left their empty first step, so
    // stopping tag 7 ends C's chain and spares B's.
    tween->runAction(node, Action::DelayTime(0).then(Action::DelayTime(1)).then(note('B')), 7);
    tween->runAction(node,
                     Action::DelayTime(0).then(Action::DelayTime(1)).then(note('C')).tagged(7));
    runFrames(2);
    tween->stopAllActionsByField(node, UiKitTween::ColorTo.field());
    tween->stopAllActionsByTag(node, 7);
    EXPECT_FALSE(colour.result());
    runFor(2);
    EXPECT_EQ(notes, "B");
}

TEST_F(TweenTest, AReplacementStopsTheChainsItReplacesBeforeItStarts) {
    tween->runAction(node, noteStop('A'));
    tween->runAction(node, UiKitTween::ColorTo.createAction(9, {}).onEnd(
                               [this](bool isFinished) { notes += isFinished ? '?' : 'C'; }));
    // Only the colour chain uses this field, so C hears its stop and A's wait goes on. The stop
    // comes before B, the first step of the replacement.
    tween->replaceActions(node, UiKitTween::ColorTo.field(), note('B').then(noteStop('D')));
    EXPECT_EQ(notes, "CB");
    const Task<bool> last =
        tween->replaceActionsAsync(node, note('E').then(Action::DelayTime(0.1F)));
    // Without a field every chain on the node is replaced, the newest first: D, then A, and only
    // then does E start.
    EXPECT_EQ(notes, "CBDAE");
    EXPECT_TRUE(await(last));
}

TEST_F(TweenTest, DestroyingTheNodeOrTheManagerAnswersEveryWaiter) {
    tween->runAction(node, noteStop('A'));
    tween->runAction(node, noteStop('B'));
    tween->runAction(Stage::createObject("other"), noteStop('C'));
    tween->delayTime(1, [this] { notes += '!'; });
    // The removal itself counts as finished and answers true, while the other chains on the node
    // are stopped, newest first.
    EXPECT_TRUE(await(tween->runActionAsync(node, Action::RemoveFromParent())));
    runFrames();
    EXPECT_EQ(notes, "BA");
    // A destroyed node cannot run anything, but the task must still answer, or the await would
    // never return.
    EXPECT_FALSE(await(tween->runActionAsync(node, Action::DelayTime(1))));

    // Destroying the manager stops the chain on the other node, and the delayed '!' is dropped
    // with it.
    tween->sceneObject().destroy();
    runFor(2);
    EXPECT_EQ(notes, "BAC");
    EXPECT_FALSE(await(tween->runActionAsync(Stage::createObject("late"), Action::DelayTime(1))));
}

TEST_F(TweenTest, AHandlerMayStopStartOrFailInTheMiddleOfAFrame) {
    const Action tick = Action::DelayTime(0);
    const auto failing = tween->runActionAsync(
        node, tick.then(Action::CallFunc([] { throw std::runtime_error("broken"); })));
    tween->delayTime(0, [this] { notes += 'D'; });
    // The handler stops its own chain too, yet the A that follows it is still noted. The chain for
    // '!' is stopped before its turn, and E, started in mid-frame, waits for the next one.
    tween->runAction(node, tick.then(Action::CallFunc([&] {
                                   tween->stopAllActions(node);
                                   tween->runAction(node, tick.then(note('E')));
                               }))
                               .then(note('A')));
    const auto overtaken = tween->runActionAsync(node, tick.then(note('!')));
    runFrames();
    // The failing chain comes first and must not keep the others from their turn in the same
    // frame.
    EXPECT_EQ(notes, "AD");
    EXPECT_FALSE(failing.result() || overtaken.result());
    runFrames();
    EXPECT_EQ(notes, "ADE");
    EXPECT_THAT(takeErrors(), ElementsAre("broken"));
}

TEST_F(TweenTest, MisuseIsReportedAndTheActionStillEnds) {
    // A duration that is not a number ends the fade at once on its target alpha, with the error
    // logged.
    EXPECT_TRUE(await(tween->runActionAsync(node, Action::FadeToWidget(NAN, 0.5F))));
    EXPECT_EQ(node->alpha(), 0.5F);
    UTweenManager& other = UTweenManager::of(*node);
    // This run breaks two rules: the node has no progress bar, and it already belongs to another
    // manager. Both are reported, and the action still answers true.
    EXPECT_TRUE(await(other.runActionAsync(node, UiKitTween::ProgressBarTo.createAction(0.1F, 1))));
    EXPECT_THAT(takeErrors(), ElementsAre("UTweenable: NaN time passed",
                                          "Component ProgressBar is missing on node",
                                          "Animation one Tweenable in different managers=node"));
}

TEST_F(TweenTest, ARepeatedActionKeepsToTheGameClocksBeat) {
    std::vector<double> starts;
    const Task<void> loop = tween->repeatActionWithInterval(node, 3, [&] {
        starts.push_back(MainLoop::time());
        return Action::DelayTime(0.2F);
    });
    runFor(6.1);
    // The loop has no end of its own, so without this the await below would not return.
    node->destroy();
    await(loop);
    ASSERT_GE(starts.size(), 2U);
    for (const double start : starts) {
        // The remainder is the signed distance to the nearest multiple of 3, so a start at 5.99
        // gives -0.01 where fmod would give 2.99. The tolerance is a little more than one frame of
        // 1/60 second.
        EXPECT_NEAR(std::remainder(start, 3), 0, 0.02);
    }
}

TEST_F(TweenTest, AnEndlessLoopRestsBetweenRoundsWhileThePlayerIsAway) {
    const Ref<Widget> spinner = Stage::createObject<Widget>("spinner");
    int spins = 0;
    tween->runAction(node, Action::RepeatForever(Action::MoveBy(1, {10, 0}).then(note('R'))));
    tween->runAction(spinner, Action::RepeatWithoutRest(Action::DelayTime(1).then(
                                  Action::CallFunc([&spins] { ++spins; }))));
    PlayerPresence::noteInput();
    // The extra half second keeps the checks away from the moment at which a round ends.
    runFor(PlayerPresence::SECONDS_BEFORE_AWAY + 5.5);
    const size_t roundsBeforeAway = notes.size();
    EXPECT_NEAR(double(roundsBeforeAway), PlayerPresence::SECONDS_BEFORE_AWAY + 1, 1);
    EXPECT_EQ(int(node->position().x), 10 * int(roundsBeforeAway)) << "at the end of a round";
    runFrames();
    EXPECT_FALSE(MainLoop::hasMotion()) << "the spinner's wait moves nothing";
    // The loop without rest goes on through the absence, one spin for each full second.
    EXPECT_EQ(spins, int(PlayerPresence::SECONDS_BEFORE_AWAY + 5));

    PlayerPresence::noteInput();
    // Two rounds end within 2.5 seconds of the player's return, and the third is under way, hence
    // the motion.
    runFor(2.5);
    EXPECT_EQ(notes.size(), roundsBeforeAway + 2);
    EXPECT_TRUE(MainLoop::hasMotion());
}

TEST_F(TweenTest, AMoveFollowsAMovingTarget) {
    const Ref<SceneObject> target = Stage::createObject("target");
    tween->runAction(target, Action::MoveTo(0.2F, 30, 40));
    // The target stops after 0.2 seconds and the move takes 0.5, so it must end at the target's
    // new place, not where it stood at the start.
    await(tween->runActionAsync(node, UiKitTween::MoveToTransform.createAction(0.5F, *target)));
    EXPECT_EQ(node->worldPosition(), Vec2(30, 40));

    // Exactly there, though start + (end - start) would round away from a fraction.
    const Vec2 start{0.7F, 0.7F};
    const Vec2 end{0.1F, 0.1F};
    // Makes sure that these numbers really do round away; otherwise the final check would prove
    // nothing.
    ASSERT_NE(lerp(start, end, 1), end);
    node->setWorldPosition(start);
    target->setWorldPosition(end);
    await(tween->runActionAsync(node, UiKitTween::MoveToTransform.createAction(0.2F, *target)));
    EXPECT_EQ(node->worldPosition(), end);
}

using MusicTest = GameTest;

TEST_F(MusicTest, TheTrackAskedForLastWins) {
    using namespace SoundManager;
    playBackgroundMusic("music_map");
    runFor(1);
    playBackgroundMusic("music_board");
    runFor(0.1);
    // This request comes 0.1 seconds after the one for the other track, and must win over it.
    playBackgroundMusic("music_map");
    runFor(1);
    EXPECT_EQ(currentBackgroundMusic(), "music_map");

    playBackgroundMusic("music_board");
    // Pausing right after a request must not lose the change of track.
    pauseBackgroundMusic();
    runFor(1);
    EXPECT_EQ(currentBackgroundMusic(), "music_board");
}

TEST_F(MusicTest, NothingStartsWhileMusicIsOff) {
    using namespace SoundManager;
    playBackgroundMusic("music_map");
    playBackgroundMusic("music_board");
    setMusicOn(false);
    runFor(1);
    EXPECT_FALSE(isBackgroundMusicPlaying());
    // The default of 1 differs from the expected 0, so the setting must really have been stored.
    EXPECT_EQ(KeyValue::readInt("st_music", 1), 0);
    setMusicOn(true);
    EXPECT_TRUE(isBackgroundMusicPlaying());
    EXPECT_EQ(currentBackgroundMusic(), "music_board");
}

TEST_F(MusicTest, ARepeatedEffectIsDroppedWithinItsInterval) {
    runFor(1);
    EXPECT_TRUE(SoundManager::playEffectOnce("merge", 150));
    // Eight frames are about 133 ms, within the interval of 150; ten are about 167 ms. The refused
    // attempt does not restart the interval, or the last one would be refused too.
    runFrames(8);
    EXPECT_FALSE(SoundManager::playEffectOnce("merge", 150));
    runFrames(2);
    EXPECT_TRUE(SoundManager::playEffectOnce("merge", 150));
}

} // namespace
