/*
 * Parses a small figure from text, moves its clips on by hand with update, and checks bones, skins
 * and the tasks that play returns. A task yields true if the clip ran all its rounds, and false if
 * another play or a stop cut it short. The text counts y downwards, the game upwards from the
 * text's origin.
 */
#include "platform/base/presence.h"
#include "platform/render/sprite.h"
#include "platform/skeleton/skeleton.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace {

// Bone positions are absolute, not relative to the parent: hand at (150, 200) becomes (150 - 100,
// 400 - 200) = (50, 200). The question mark lets a clip name a bone, here tail, that the figure
// lacks.
constexpr const char* FIGURE = R"(
frame 200 400
origin 100 400
art icons
bone body - 100 300
bone arm body 100 200
bone hand arm 150 200
slot hat body coin
slot bag hand

skin plain
  hat none
  bag coin
skin rich
  bag crystal

clip wave 1
  arm rotate linear 0:0 1:90
  body,tail? move 0:0,10
clip greet = wave
)";

class SkeletonTest : public GameTest {
protected:
    // Must stay declared ahead of skeleton, whose initialiser reads it.
    Ref<SkeletonData> data = SkeletonData::parse("figure", FIGURE);
    Ref<Skeleton> skeleton = makeRef<Skeleton>(data);
};

TEST_F(SkeletonTest, BonesFollowTheirParentsInTheGamesCoordinates) {
    EXPECT_EQ(data->frame, (Rect{{-100, 0}, {100, 400}}));
    EXPECT_EQ(skeleton->bonePosition("hand"), (Vec2{50, 200}));
    skeleton->setMirrored(true);
    EXPECT_EQ(skeleton->bonePosition("hand"), (Vec2{-50, 200}));

    skeleton->play("greet");
    skeleton->update(5);
    // The arm, at (0, 200), swings the hand to 50 below it, (0, 150), and the body's move takes it
    // 10 further. At x = 0, mirroring makes no difference.
    EXPECT_LT(distance(skeleton->bonePosition("hand"), {0, 140}), 0.01) << "clockwise, and down";
}

TEST_F(SkeletonTest, ALaterSkinWinsAndCanEmptyASlot) {
    Skin worn = data->defaultSkin;
    worn.add(*data->findSkin("plain"));
    worn.add(*data->findSkin("rich"));
    EXPECT_FALSE(worn.find(0, "default")->sprite);
    EXPECT_EQ(worn.find(1, "default")->sprite->name(), "icons/crystal");
}

TEST_F(SkeletonTest, AClipEndsAfterItsRoundsOrIsInterrupted) {
    skeleton->setSpeed(2);
    const Task<bool> thrice = skeleton->play("wave", 3);
    // Three rounds of 1 s at double speed take 1.5 s, or 90 frames, and the task is done only
    // after the last.
    for (int frame = 0; frame < 90; ++frame) {
        EXPECT_FALSE(thrice.isDone());
        skeleton->update(1.0f / 60);
    }
    EXPECT_TRUE(thrice.result());

    const Task<bool> endless = skeleton->play("wave", Skeleton::ENDLESS);
    skeleton->update(100);
    const Task<bool> stopped = skeleton->play("greet");
    EXPECT_FALSE(endless.result());
    skeleton->stop();
    EXPECT_FALSE(stopped.result());
}

TEST_F(SkeletonTest, AnEndlessClipWaitsInItsLastPoseWhileThePlayerIsAway) {
    PlayerPresence::noteInput();
    const Task<bool> endless = skeleton->play("wave", Skeleton::ENDLESS);
    runFor(PlayerPresence::SECONDS_BEFORE_AWAY + 0.5);
    skeleton->update(0.25f);
    const Vec2 moving = skeleton->bonePosition("hand");
    // The clip stands at 0.25 s of 1. If it looped, one more second would bring back the same
    // pose; instead it halts at its end.
    skeleton->update(1);
    const Vec2 atRest = skeleton->bonePosition("hand");
    EXPECT_GT(distance(moving, atRest), 1);
    skeleton->update(0.5f);
    EXPECT_EQ(skeleton->bonePosition("hand"), atRest);
    EXPECT_FALSE(endless.isDone());

    PlayerPresence::noteInput();
    skeleton->update(0.5f);
    EXPECT_GT(distance(skeleton->bonePosition("hand"), atRest), 1);
}

TEST_F(SkeletonTest, AFaultNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"bone a missing 0 0", "x.skel:2: there is no bone \"missing\""},
        {"part a - 0 0 icons/no_such", "x.skel:2: There is no sprite \"icons/no_such\""},
        {"bone a - 0 0\nclip c 1\n  a rotate 1:0 0:5", "x.skel:4: the keys are not in the order"},
        {"clip c 0", "x.skel:2: a clip must take some time"},
        {"bones a", "x.skel:2: \"bones\" means nothing here"},
    };
    for (const auto& [lines, message] : cases) {
        EXPECT_THAT([&] { SkeletonData::parse("x", std::string("frame 9 9\n") + lines); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(message)));
    }
}

TEST_F(SkeletonTest, EveryShippedSkeletonLoads) {
    for (const std::string& name : SkeletonData::names()) {
        EXPECT_NO_THROW(SkeletonData::get(name)) << name;
    }
}

} // namespace
