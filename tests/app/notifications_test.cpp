#include "app/notifications/push_notifications_manager.h"
#include "core/text/time_utils.h"
#include "platform/stand_ins/notification_center.h"
#include "services/notifications/push_notifications.h"
#include "services/notifications/push_providers.h"
#include "support/services_test.h"

namespace {

using namespace PushNotificationsManager;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using TimeUtilsMS::days;
using TimeUtilsMS::hours;

class NotificationsTest : public ServicesTest {
protected:
    void start() {
        await(
            PushNotifications::initWithOffline(makeRef<PushNotificationsProviderDevToDev>(false),
                                               OfflinePushNotifications::createDefaultProvider()));
        runFrames(3);
    }

    /// To the nearest hour from now.
    static std::vector<int> hoursUntil(std::string_view pushId) {
        std::vector<int> due;
        for (const LocalNotification& each : NotificationCenter::scheduled()) {
            if (each.group == pushId) {
                // Half an hour is added before the whole-number division, so 7 h 40 min gives 8
                // and 7 h 20 min gives 7.
                due.push_back((each.fireTime - Clock::nowMs() + hours(1) / 2) / hours(1));
            }
        }
        return due;
    }
};

TEST_F(NotificationsTest, RequestsWaitInOrderForTheTokenWhichIsNeverLogged) {
    scheduleNotificationsOnAppLaunch();
    // Made after the scheduling, so it takes effect only if the waiting requests are carried out
    // in order. Run first, it would find nothing to cancel and day4 would be scheduled.
    cancelNotification("day4");
    EXPECT_THAT(NotificationCenter::scheduled(), IsEmpty());

    start();
    EXPECT_THAT(hoursUntil("day0"), ElementsAre(8));
    EXPECT_THAT(hoursUntil("day1"), ElementsAre(24, 48));
    EXPECT_THAT(hoursUntil("day4"), IsEmpty());
    EXPECT_EQ(hoursUntil("day30").back(), 90 * 24);
    EXPECT_FALSE(hasLogged(PushNotifications::getCurrentToken().value()));
}

TEST_F(NotificationsTest, NothingIsScheduledWhileTheTokenIsRefused) {
    // The answer has to be in place before start(), which is where the token is asked for.
    StandIns::setAnswer("notifications", "refused");
    start();
    scheduleNotificationsOnAppLaunch();
    EXPECT_FALSE(isScheduled("day0"));
}

TEST_F(NotificationsTest, TheNextStartReplacesThePlanAndKnowsWhatOpenedIt) {
    start();
    scheduleNotificationsOnAppLaunch();
    runFrames(3);

    restartProcess();
    // Nine hours take the clock past the day0 notification, which was due after eight.
    Clock::advance(hours(9));
    StandIns::setAnswer("notifications", "open");
    start();
    scheduleNotificationsOnAppLaunch();

    // Both times count from the second launch. Had the first plan been kept, its entries would
    // show up as well, at 24 - 9 = 15 and 48 - 9 = 39 hours.
    EXPECT_THAT(hoursUntil("day1"), ElementsAre(24, 48));
    const SinglePushInfo opened = PushNotifications::openedFromPush().value().value();
    EXPECT_EQ(opened.pushId.pushCategory, "day0");
    EXPECT_EQ(opened.text.title, "Glamfold");
}

TEST_F(NotificationsTest, FeatureRemindersKeepToTheirDeadlines) {
    start();
    const BackendTime now = BackendTime::Now();
    // Ten days before an end that is nine days off is already past, so nothing is scheduled.
    scheduleBattlePass10DaysLeftNotification(now + days(9));
    scheduleBattlePass5DaysLeftNotification(now + days(9));
    // The reminder from the call above stays, at 9 - 5 = 4 days. This later end neither moves it
    // nor adds a second one.
    scheduleBattlePass5DaysLeftNotification(now + days(20));
    scheduleBattlePassUnclaimedRewardNotification(now + hours(9));
    scheduleBattlePassLastSessionNotification(now + hours(9));
    schedulePiggyBankHours24Notification(now + hours(16));
    scheduleProgressiveVideoMainPrizeNotification(now + hours(4), 5);
    // Here the later call does replace the earlier one: a single entry remains, and its text
    // speaks of 3 videos, not 5.
    scheduleProgressiveVideoMainPrizeNotification(now + hours(4), 3);

    EXPECT_THAT(hoursUntil("battlePass10DaysLeft"), IsEmpty());
    EXPECT_THAT(hoursUntil("battlePass5DaysLeft"), ElementsAre(4 * 24));
    EXPECT_THAT(hoursUntil("battlePassUnclaimedReward"), IsEmpty());
    EXPECT_THAT(hoursUntil("battlePassLastSession"), ElementsAre(7));
    EXPECT_THAT(hoursUntil("piggyBankHours24"), ElementsAre(2, 7)) << "the first two are past";
    EXPECT_THAT(hoursUntil("progressiveVideoMainPrize"), ElementsAre(3));
    EXPECT_THAT(NotificationCenter::scheduled().back().text,
                StartsWith("Only 3 more videos to the main prize!"));
    // A count of 1 has its own wording, in the singular.
    scheduleProgressiveVideoMainPrizeNotification(now + hours(4), 1);
    EXPECT_THAT(NotificationCenter::scheduled().back().text,
                StartsWith("Only 1 more video to the main prize!"));
}

} // namespace
