#include "platform/audio/audio.h"
#include "platform/scene/stage.h"
#include "platform/stand_ins/plugin_host.h"
#include "services/ads/app_lovin.h"
#include "services/ads/rewarded_ads.h"
#include "support/services_test.h"

namespace {

using testing::ElementsAre;

class RewardedAdsTest : public ServicesTest {
protected:
    RewardedAdsTest() {
        RewardedAds::setConfig(AdsAppLovin::create("key", "rewarded", "interstitial", {}, {}));
        // Only the rewarded switch is turned on; the interstitial check further down relies on the
        // other one being off.
        RewardedAds::setRewardedVideoEnabled(true);
        RewardedAds::performInit();
    }

    void show(float maxStartSeconds = RewardedAds::MAX_SHOW_SECONDS) {
        RewardedAds::showVideo([this](bool isWatched) { results.push_back(isWatched); },
                               [this] { ++clicks; }, maxStartSeconds);
    }
    // The ad is looked for in the last root of the stage, so it has to be on show when this is
    // called.
    static void tapInAd(std::string_view name) { tap(Stage::roots().back()->get<Widget>(name)); }

    std::vector<bool> results;
    int clicks = 0;
};

TEST_F(RewardedAdsTest, AWatchedVideoPausesTheAudioAndRewardsOnce) {
    show();
    // Half a second short of the placeholder's five, so the video is still playing during the
    // checks and both taps.
    runFor(4.5);
    EXPECT_TRUE(Audio::isPaused());
    EXPECT_FALSE(RewardedAds::canShowRewarded());
    EXPECT_EQ(PluginHost::watchdogMarker(), "RewVid.st");
    tapInAd("picture");
    // A second tap on the same ad must not count: one click is expected for the two.
    tapInAd("picture");

    // Runs past the longest wait as well, so that a time limit still pending after the video ended
    // would show up as a second result.
    runFor(RewardedAds::MAX_SHOW_SECONDS + 1);
    EXPECT_THAT(results, ElementsAre(true));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Audio::isPaused());
    EXPECT_TRUE(RewardedAds::canShowRewarded());
}

TEST_F(RewardedAdsTest, AVideoThatIsClosedOrNeverShownDoesNotReward) {
    show();
    runFor(1);
    tapInAd("closeAd");
    runFrames(5);

    show();
    send(InputEvent::Type::Back);
    runFrames(5);

    StandIns::setAnswer("ads", "none");
    // No frame runs between this call and the check, so a network without an ad has to answer
    // false within the call itself.
    show();

    EXPECT_THAT(results, ElementsAre(false, false, false));
    EXPECT_FALSE(Audio::isPaused());
    EXPECT_FALSE(await(RewardedAds::showInterstitialAsync())) << "its switch is off";
}

TEST_F(RewardedAdsTest, AShowThatIsNeverAnsweredFailsAndItsLateAnswerIsIgnored) {
    constexpr int FIRST_RESULT_ID = 1;
    StandIns::setAnswer("ads", "silent");
    show();
    runFor(RewardedAds::MAX_SHOW_SECONDS + 1);
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_FALSE(Audio::isPaused());

    // The answer is on its way when the next show starts, and must not be taken for that one's.
    PluginHost::reply(FIRST_RESULT_ID, "showVideo", {{"success", true}});
    show();
    runFrames(5);
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_THAT(takeErrors(), ElementsAre("Missing callback id=1/SdkParcel"));

    // The second show waits for its result under id 4, which is 1 + 3. A success that is an array
    // instead of a bool counts as not watched.
    PluginHost::reply(FIRST_RESULT_ID + 3, "showVideo", {{"success", JSONArray()}});
    runFrames(5);
    EXPECT_THAT(results, ElementsAre(false, false));
}

TEST_F(RewardedAdsTest, AShowMustBeginInTimeAndMayThenTakeItsLength) {
    constexpr float START_SECONDS = 2;
    StandIns::setAnswer("ads", "silent");
    show(START_SECONDS);
    // Stops at 1.9 seconds and then goes on to 2.1, to catch the limit of 2 from both sides.
    runFor(START_SECONDS - 0.1);
    EXPECT_TRUE(results.empty());
    runFor(0.2);
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_FALSE(Audio::isPaused());
    EXPECT_TRUE(RewardedAds::canShowRewarded()) << "the show no longer holds the network";

    // The placeholder begins at once and plays for five seconds.
    StandIns::setAnswer("ads", "ask");
    show(START_SECONDS);
    // Well past the limit of 2 seconds, yet the result is true: the limit covers the wait for the
    // start and not the playing.
    runFor(5.5);
    EXPECT_THAT(results, ElementsAre(false, true));
}

TEST_F(RewardedAdsTest, AnAvailableAdIsTrustedForFiveSecondsAndAWaitEndsInTime) {
    ASSERT_TRUE(RewardedAds::canShowRewarded());
    StandIns::setAnswer("ads", "none");
    // The answer got at 0 seconds still holds at 4.9, though the network has nothing by then.
    // Asking at 4.9 does not renew it, as it has lapsed at 5.1.
    runFor(4.9);
    EXPECT_TRUE(RewardedAds::canShowRewarded());
    runFor(0.2);
    EXPECT_FALSE(RewardedAds::canShowRewarded());

    // There is still no ad to be had, so it is the limit of 5 seconds that ends this wait.
    const Task<void> wait = RewardedAds::waitUntilFillRateAsync(AdType::RewardedVideo, 5);
    runFor(4.9);
    EXPECT_FALSE(wait.isDone());
    runFor(0.2);
    EXPECT_TRUE(wait.isDone());
}

} // namespace
