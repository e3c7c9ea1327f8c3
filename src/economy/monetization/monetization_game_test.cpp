/*
 * Draws the player's video counters, attribution and segment, with buttons that alter them for
 * testing. The buttons work on the live user info and on MonetizationManager, so the game reacts
 * to them as to real changes.
 */
#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "backend/pending/pending_action.h"
#include "backend/player/local_api.h"
#include "core/debug/game_test_widget.h"
#include "core/text/time_utils.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/monetization/player_segmentation.h"

#include <fmt/core.h>

namespace {

/// The debug menu's page on the player's videos and segment.
class MonetizationGameTest : public UGameTestWidget {
    std::string getName() const override { return "Monetization"; }
    // The playing state is checked first, so the player is not asked for outside play.
    bool isActive() const override {
        return parent().isPlaying() && LocalApi::Instance().currentPlayer();
    }

    void drawWidget() override {
        // Returns before the buttons are drawn, since they and the labels work with dates.
        if (!BackendTime::isTimeValid()) {
            return HelpBoxWarning("Game is paused and time is not valid");
        }
        if (const Ref<AccumulatedUserInfo> user = AnalyticsManager::Instance().userInfo()) {
            drawVideos(*user);
        }
        drawSegmentation(MonetizationManager::Instance().playerSegmentation());
    }

    void drawVideos(AccumulatedUserInfo& user) {
        AnalyticsManager& analytics = AnalyticsManager::Instance();
        Header("Rewarded Video");
        Label(fmt::format("Watched today: {0}", analytics.getTodayWatchedRewardedVideos()));
        Label("Last rewarded video: " + (user.lastRewardedVideo.isTimeSet()
                                             ? user.lastRewardedVideo.toDeviceDate().toString()
                                             : std::string("none watched yet")));
        if (Button("Last rewarded minus 6h")) {
            // Moves the time in the user info itself, for example from 14:00 to 08:00; no save is
            // requested here.
            user.lastRewardedVideo -= TimeUtilsMS::hours(6);
        }
        if (Button("Reset status date")) {
            // The counters stay until MonetizationManager::init next compares this date with
            // today. Saving at once lets a restart find the new date.
            user.todayMonetizationStatus.lastUpdate = BackendTime::Unknown;
            analytics.saveUser(PendingActionMode::SaveImmediately);
        }
    }

    void drawSegmentation(const PlayerSegmentation& segmentation) {
        Header("Segmentation");
        if (const auto& attribution = segmentation.attribution) {
            Label("Attribution:");
            // Each field is optional by itself, so a known attribution may still show blanks.
            Label("Network: " + attribution->network.value_or(""));
            Label("Campaign: " + attribution->campaign.value_or(""));
            Label("AdGroup: " + attribution->adGroup.value_or(""));
            Label("Creative: " + attribution->creative.value_or(""));
        } else {
            Label("Attribution: unknown");
        }
        Label("RV Segment: " + segmentation.segmentRewardedVideo.currentSegment.value_or(""));
        if (Button("Reset segments")) {
            // The attribution is kept and the segment found again at once; the label above shows
            // it on the next draw.
            MonetizationManager::Instance().resetSegments();
        }
    }
};

REGISTER_GAME_TEST_DEVICE_WIDGET(MonetizationGameTest, 50);

} // namespace
