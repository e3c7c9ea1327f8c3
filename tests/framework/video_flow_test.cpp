/*
 * Plays rewarded and interstitial videos against fake ad ports and a fake game. A log-in runs the
 * loading tasks that connect the managers to the ports, after which a viewer hands its callbacks
 * to a port and a test ends the video with close. Rewards, watched counts, analytics events and
 * the gaps between interstitials are then read from the managers. Times are tested to the
 * millisecond on the virtual clock.
 */
#include "core/loading/loading_task.h"
#include "framework/ads/interstitial_video_manager.h"
#include "framework/ads/interstitial_video_viewer.h"
#include "framework/ads/rewarded_video_manager.h"
#include "framework/ads/rewarded_video_viewer.h"
#include "framework/bootstrap/tessel_analytics.h"
#include "framework/bootstrap/tessel_loading.h"
#include "framework/time/backend_time_manager.h"
#include "platform/base/main_loop.h"
#include "platform/scene/stage.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace {

struct FakePort : Object, IVideoAdsPort {
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool isEnabled) override { enabled = isEnabled; }
    // A kept result callback means that a video is on screen, so a second one cannot be shown
    // until close.
    bool canShow() const override { return enabled && isFilled && !onResult; }
    // Adds 0 while the port is disabled, so the number counts only loads that were allowed.
    void load() override { loads += enabled; }
    Task<void> waitUntilFillRateAsync(float seconds) override {
        // Without a fill the wait takes its full time and then ends normally; the caller has to
        // ask canShow again.
        return isFilled ? completedTask() : delaySeconds(seconds);
    }
    void show(CallbackSuccess result, CallbackVoid click, float maxStartSeconds) override {
        startSeconds = maxStartSeconds;
        onResult = result;
        onClick = click;
    }
    Ref<ILoadingTaskV2> getInitLoadingTask() override { return LoadingTaskV2::empty(); }
    Ref<ILoadingTaskV2> getLoadLoadingTask() override {
        return LoadingTaskV2::create("load", [this] { load(); });
    }

    void close(bool isWatched) {
        onClick = {};
        // Empties the callback before calling it, so canShow already sees the video as closed and
        // a show started from the callback is not wiped out. It has to be called while a video is
        // open.
        std::exchange(onResult, {})(isWatched);
    }

    bool enabled = false;
    bool isFilled = true;
    int loads = 0;
    float startSeconds = 0;
    CallbackSuccess onResult;
    CallbackVoid onClick;
};

// One object plays the game, its scene and its loading widget. The indicator is a counter, so 0
// after a video proves that shows and hides were balanced.
struct FakeGame : Object, ITesselGameApi, IGameScene, ISceneLoadingWidget {
    IGameScene* activeScene() override { return this; }
    SubjectContextRef context() override { return managers; }
    std::string playerId() override { return player; }
    IVideoAdsPort& rewardedVideos() override { return *rewarded; }
    IVideoAdsPort& interstitials() override { return *interstitial; }
    ISceneLoadingWidget* loadingIndicator() override { return this; }
    void showToast(const std::string&) override { ++toasts; }
    void show() override { ++indicators; }
    void hide() override { --indicators; }

    ManualSubjectContext managers;
    std::string player = "first";
    Ref<FakePort> rewarded = makeRef<FakePort>();
    Ref<FakePort> interstitial = makeRef<FakePort>();
    int toasts = 0;
    int indicators = 0;
};

class VideoFlowTest : public GameTest {
protected:
    // Makes time usable without a server answer.
    VideoFlowTest() { BackendTimeManager::startWithoutBackend(); }

    void logIn() {
        using namespace TesselLoading;
        const auto log = [this](VideoAdAnalyticsEvent event, const auto&) {
            events += enumName(event) + " ";
        };
        // Read through the fixture at each call, so a test can change the permission after the
        // log-in.
        const auto isAllowed = [this] { return isPlayerAllowed; };
        // Ends what the previous log-in subscribed; otherwise a second log-in in one test would
        // leave both sets listening.
        game->managers.unsubscribeAll();
        await(LoadingTasksExtensions::executeTask(LoadingTaskV2::create(
            "logIn",
            {getLoadingTask({game}),
             getRewardedVideoLoadingTask(
                 {game}, {.logRewardedVideo = log, .canShowVideoForPlayer = isAllowed}),
             getInterstitialVideoLoadingTask({game}, {.canShowVideoForPlayer = isAllowed})})));
    }

    static Task<bool> showRewarded() {
        // Turns the callback form into a task, so that a test can act on the open video before
        // awaiting the answer.
        return whenCalled<bool>(
            [](auto done) { RewardedVideoViewer::Instance().showVideoAndLoadNextRoute({}, done); });
    }

    /// Whether the gate is shut until exactly that many seconds have passed.
    static bool opensAfter(int seconds) {
        // Checks both sides of the limit: for 60 seconds the gate must be shut at 59,999 ms and
        // open at 60,000. The clock stays advanced afterwards.
        Clock::advance(seconds * 1000 - 1);
        const bool wasOpen = InterstitialVideoManager::Instance().isReadyToShow();
        Clock::advance(1);
        return !wasOpen && InterstitialVideoManager::Instance().isReadyToShow();
    }

    Ref<FakeGame> game = makeRef<FakeGame>();
    bool isPlayerAllowed = true;
    std::string events;
};

TEST_F(VideoFlowTest, AWatchedVideoCountsOnceForItsPlayer) {
    logIn();
    const Task<bool> earned = showRewarded();
    EXPECT_EQ(game->indicators, 1);
    EXPECT_EQ(game->rewarded->startSeconds, RewardedVideoBasicConfig{}.maxLoadTime)
        << "a video that does not begin is given up as a late load is";
    game->rewarded->onClick();
    game->rewarded->close(true);
    EXPECT_TRUE(await(earned));
    EXPECT_EQ(events, "Start Click Finish ImpressionInfo ");
    EXPECT_EQ(game->indicators, 0);

    // The count belongs to the player id: a second player starts at 0, and the first finds their 1
    // again after logging back in.
    for (const auto& [player, watched] : {std::pair("second", 0), {"first", 1}}) {
        game->player = player;
        logIn();
        EXPECT_EQ(RewardedVideoManager::Instance().getWatchedVideosQuantity(), watched);
    }
}

TEST_F(VideoFlowTest, ThirtySecondsEarnTheRewardOnlyWhereTheRuleApplies) {
    logIn();
    const auto isEarnedAfter = [&](int milliseconds, const Task<bool>& show) {
        Clock::advance(milliseconds);
        // With no fill there is no open video to close. Otherwise it closes as not watched, so a
        // reward can come only from the time that passed.
        if (game->rewarded->onResult) {
            game->rewarded->close(false);
        }
        return await(show);
    };
    EXPECT_FALSE(isEarnedAfter(29'999, showRewarded()));
    EXPECT_TRUE(isEarnedAfter(30'000, showRewarded()));
    // This way of showing does not use the thirty-second rule, so even 40 seconds earn nothing.
    EXPECT_FALSE(isEarnedAfter(40'000, RewardedVideoViewer::Instance().showVideoAsync({})));

    game->rewarded->isFilled = false;
    EXPECT_FALSE(isEarnedAfter(40'000, showRewarded()));
    EXPECT_EQ(game->toasts, 1);
    EXPECT_EQ(game->indicators, 0);
    // The reward earned by time above did not count as a watched video.
    EXPECT_EQ(RewardedVideoManager::Instance().getWatchedVideosQuantity(), 0);
}

TEST_F(VideoFlowTest, BeforeTheLogInEveryShowAnswersFalseAtOnce) {
    await(LoadingTasksExtensions::executeTask(RewardedVideoManager::preloadVideoTaskV2(true)));
    // The result is read without running a frame, so each of these shows has to answer
    // synchronously.
    EXPECT_FALSE(showRewarded().result());
    EXPECT_FALSE(RewardedVideoViewer::Instance().showVideoAsync({}).result());
    EXPECT_FALSE(InterstitialVideoViewer::Instance().showVideoRouteAsync({}).result());
    EXPECT_THAT(takeErrors(),
                testing::ElementsAre("RewardedVideo not enabled", "RewardedVideo not enabled",
                                     "InterstitialVideo not enabled"));
}

TEST_F(VideoFlowTest, NothingIsLoadedUntilThePlayerMaySeeIt) {
    isPlayerAllowed = false;
    logIn();
    // The log-in itself finishes without permission; the ports just stay disabled.
    runFor(2);
    EXPECT_FALSE(game->rewarded->enabled || game->interstitial->enabled);
    isPlayerAllowed = true;
    // The permission is noticed without another log-in, and the interstitial is loaded once, not
    // at each check.
    runFor(15);
    EXPECT_TRUE(RewardedVideoManager::Instance().isReadyToShow());
    EXPECT_EQ(game->interstitial->loads, 1);
}

TEST_F(VideoFlowTest, InterstitialsKeepTheirDistance) {
    logIn();
    // The first gap counts from the start of the session.
    EXPECT_TRUE(opensAfter(60));
    EXPECT_TRUE(hasLogged("[Interstitials] not enough time (60s) since start"));

    const Task<bool> shown = InterstitialVideoViewer::Instance().showVideoRouteAsync({});
    game->interstitial->close(true);
    EXPECT_TRUE(shown.result());
    // After an interstitial the gap is 45 seconds, after a rewarded video 120, and after a return
    // from pause 45 again.
    EXPECT_TRUE(opensAfter(45));

    showRewarded();
    // The rewarded video has to be closed before the gap is measured.
    game->rewarded->close(true);
    EXPECT_TRUE(opensAfter(120));

    Stage::setPaused(true);
    Stage::setPaused(false);
    EXPECT_TRUE(opensAfter(45));
}

} // namespace
