/*
 * Checks the questions an event window answers about a moment in time, mostly at the exact
 * milliseconds where an answer changes. The fixture fixes a virtual clock and a device zone and
 * builds one two-day window, which the first test probes from both ends. The other two tests cover
 * when a feature may return, after an interval or on another calendar day.
 */
#include "app/events/event_window.h"

#include "core/text/time_utils.h"
#include "framework/time/backend_time_manager.h"
#include "support/game_test.h"

namespace {

using namespace TimeUtilsMS;

/// A window from 23:00 on 1 December to 23:00 on 3 December, on a device two hours ahead of UTC:
/// it opens and closes across a local midnight and across a day of the server's.
class EventWindowTest : public GameTest {
protected:
    static constexpr int64_t ZONE = hours(2);

    EventWindowTest() {
        // The zone has to be set before local() is called, because local() turns device time into
        // backend time. For that reason the window is assigned last.
        Clock::setVirtual(START_TIME, ZONE);
        BackendTimeManager::start();
        BackendTimeManager::Instance().setBackendTime(DeviceNow());
        window = {local(1, 23), days(2)};
    }

    // The seconds stay at 0, so local(2, 23, 59, 999) is 23:59:00.999.
    static BackendTime local(int day, int hour, int minute = 0, int ms = 0) {
        return BackendTime::createFromDeviceTime({2026, 12, day, hour, minute, 0, ms});
    }

    /// Made once the device's zone is set.
    EventWindow window;
};

} // namespace

TEST_F(EventWindowTest, EachQuestionHasItsOwnMillisecondOfTheEnd) {
    // The answers differ at the edges. At the very start the window is running but the moment is
    // not strictly inside. At the very end it has ended and no longer runs, yet
    // isRunningThroughEnd still holds and isPastEnd does not. One millisecond later those two
    // swap.
    const struct {
        BackendTime now;
        bool started, running, throughEnd, ended, pastEnd, inside;
    } cases[] = {
        {local(1, 23) - 1, false, false, false, false, false, false},
        {local(1, 23), true, true, true, false, false, false},
        {local(1, 23, 0, 1), true, true, true, false, false, true},
        {local(2, 0), true, true, true, false, false, true},
        {local(3, 23) - 1, true, true, true, false, false, true},
        {local(3, 23), true, false, true, true, false, false},
        {local(3, 23, 0, 1), true, false, false, true, true, false},
        {local(4, 0), true, false, false, true, true, false},
    };
    for (const auto& each : cases) {
        const CivilTime at = each.now.toDeviceDate();
        SCOPED_TRACE(testing::Message() << at.day << " " << at.hour << ":" << at.minute << ":"
                                        << at.second << "." << at.millisecond);
        EXPECT_EQ(window.hasStarted(each.now), each.started);
        EXPECT_EQ(window.isRunning(each.now), each.running);
        EXPECT_EQ(window.isRunningThroughEnd(each.now), each.throughEnd);
        EXPECT_EQ(window.hasEnded(each.now), each.ended);
        EXPECT_EQ(window.isPastEnd(each.now), each.pastEnd);
        EXPECT_EQ(window.isStrictlyInside(each.now), each.inside);
    }
    EXPECT_EQ(window.end(), local(3, 23));
    EXPECT_EQ(window.elapsed(local(1, 12)), 0) << "never below 0";
    // From 23:00 to 1:00 the next day is two hours, counted across the local midnight.
    EXPECT_EQ(window.elapsed(local(2, 1)), hours(2));
    EXPECT_EQ(window.remaining(local(3, 22)), hours(1));
    EXPECT_EQ(window.remaining(local(5, 0)), 0) << "never below 0";
    EXPECT_EQ(window.timeToEnd(local(3, 23) - 1), 1);
    EXPECT_EQ(window.timeToEnd(local(3, 23)), 0);
    // Midnight at the start of the 5th is 25 hours after 23:00 on the 3rd. For this same moment
    // remaining() stops at 0, so timeToEnd() is the one that tells how long ago the window closed.
    EXPECT_EQ(window.timeToEnd(local(5, 0)), -hours(25)) << "below 0 once it has passed";
    EXPECT_EQ(EventWindow::endingAt(local(3, 23), days(2)).start, window.start);
    EXPECT_EQ(EventWindow::between(local(1, 23), local(3, 23)).duration, window.duration);
    EXPECT_EQ(EventWindow::until(local(3, 23)).end(), window.end());
}

TEST_F(EventWindowTest, AFeatureMayComeBackFromItsIntervalOnHoweverLongThePlayerWasAway) {
    const BackendTime lastEnd = window.end();
    // The interval is inclusive: at exactly six days after the end the feature may return, a
    // millisecond earlier it may not.
    EXPECT_FALSE(EventWindow::mayReturn(lastEnd, days(6), lastEnd + days(6) - 1));
    EXPECT_TRUE(EventWindow::mayReturn(lastEnd, days(6), lastEnd + days(6)));
    EXPECT_TRUE(EventWindow::mayReturn(lastEnd, days(6), lastEnd + days(400)));
    EXPECT_TRUE(EventWindow::mayReturn(lastEnd, 0, lastEnd));
    EXPECT_FALSE(EventWindow::mayReturn(lastEnd, 0, lastEnd - 1)) << "a clock put back";
}

TEST_F(EventWindowTest, AFeatureThatComesOnceADayMayComeBackFromTheNextMidnight) {
    // What counts is the device's calendar day, not the time that has passed. 0:00 on the 2nd is
    // almost a full day away and still the same day, although it is 22:00 UTC on the 1st. 0:00 on
    // the 3rd comes less than a minute later and is allowed. So is the day before, as after a
    // clock put back.
    const BackendTime last = local(2, 23, 59, 999);
    const struct {
        BackendTime now;
        bool mayReturn;
    } cases[] = {
        {local(2, 0), false},          {local(2, 23, 59, 999), false},
        {local(3, 0), true},           {local(3, 0) + days(400), true},
        {local(1, 23, 59, 999), true},
    };
    for (const auto& [now, mayReturn] : cases) {
        EXPECT_EQ(EventWindow::mayReturnNextDay(last, now), mayReturn) << now.timeSince(last);
    }
    EXPECT_TRUE(EventWindow::mayReturnNextDay(BackendTime::Unknown, last)) << "it never came";
}
