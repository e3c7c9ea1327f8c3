/*
 * Drives the shared TutorialManager through starts, finishes, resets and log-ins, and checks which
 * tutorials may start and which count as finished. Handles are fetched from the manager, and some
 * are kept across a reset or a log-in to see whether they still tell the truth.
 */
#include "tutorials/tutorial_manager.h"

#include "core/storage/secured_key_value.h"
#include "support/loaded_game.h"
#include "tutorials/tutorial_statuses.h"

namespace {

using TutorialManagerTest = LoadedGameTest;

TutorialManager& tutorials() {
    return TutorialManager::Instance();
}

TEST_F(TutorialManagerTest, OneBlockingTutorialRunsAtATime) {
    TutorialProgress& cloud = *tutorials().TutorialCloud;
    TutorialProgress& shop = *tutorials().TutorialShop;
    cloud.markAsStarted();
    EXPECT_FALSE(shop.canStart());
    EXPECT_TRUE(tutorials().TutorialBubbleUnlock->canStart());

    // The shop tutorial never got the slot, so neither cancelling nor finishing it may free the
    // slot that the cloud tutorial holds.
    shop.cancelStart();
    shop.markAsFinished();
    EXPECT_TRUE(cloud.isActive());

    cloud.markAsFinished();
    EXPECT_FALSE(tutorials().tutorialActive().value());
    EXPECT_FALSE(cloud.canStart());
}

TEST_F(TutorialManagerTest, AResetReachesAHandleThatKnewItWasFinished) {
    TutorialProgress& cloud = *tutorials().TutorialCloud;
    cloud.markAsFinished();
    ASSERT_TRUE(cloud.isFinished());
    tutorials().resetTutorial(cloud.tutorialId());
    EXPECT_FALSE(cloud.isFinished());

    cloud.markAsFinished();
    ASSERT_TRUE(cloud.isFinished());
    tutorials().resetTutorials();
    EXPECT_FALSE(cloud.isFinished());
}

TEST_F(TutorialManagerTest, LoggingInAgainKeepsWhatIsFinishedAndFreesTheSlot) {
    tutorials().TutorialCloud->markAsFinished();
    const Ref<TutorialProgress> stale = tutorials().TutorialShop;
    stale->markAsStarted();
    stale->setProgressId(1);
    ASSERT_TRUE(sync());

    logInAgain();
    // This handle dates from before the log-in; starting through it must not occupy the new
    // session's slot.
    stale->markAsStarted();
    EXPECT_FALSE(tutorials().isTutorialActive());
    EXPECT_TRUE(tutorials().TutorialShop->canStartAfresh());
    EXPECT_TRUE(tutorials().TutorialCloud->isFinished());
}

TEST_F(TutorialManagerTest, ASetKeptOnTheDeviceReachesTheServerOnce) {
    SecuredKeyValue::writeAsyncLater("tutorial-manager.all-status",
                                     AllTutorialStatuses{{"Tutorial-Cloud"}});
    runFrames(5);
    logInAgain();
    ASSERT_TRUE(sync());
    EXPECT_TRUE(tutorials().TutorialCloud->isFinished());

    // Were the device's set uploaded a second time, the log-in after this reset would show the
    // tutorial as finished again.
    tutorials().resetTutorials();
    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_FALSE(tutorials().TutorialCloud->isFinished());
}

} // namespace
