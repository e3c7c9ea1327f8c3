/*
 * Checks a window that opens every week at a given day and hour and lasts a given time: whether a
 * moment lies inside, and which start and end belong to it. Moments are written in device time by
 * local() and compared as BackendTime. The fixture first sets the virtual clock and its zone, then
 * starts the time manager and gives it a time.
 */
#include "app/events/weekly_window.h"

#include "core/text/time_utils.h"
#include "framework/time/backend_time_manager.h"
#include "support/game_test.h"

namespace {

using namespace TimeUtilsMS;

/// Friday 17:00 for two days, on a device three hours ahead of UTC.
class WeeklyWindowTest : public GameTest {
protected:
    static constexpr int64_t ZONE = hours(3);

    WeeklyWindowTest() {
        Clock::setVirtual(START_TIME, ZONE);
        BackendTimeManager::start();
        BackendTimeManager::Instance().setBackendTime(DeviceNow());
    }

    static BackendTime local(int day, int hour, int minute = 0, int ms = 0) {
        return BackendTime::createFromDeviceTime({2026, 3, day, hour, minute, 0, ms});
    }

    const EventTimeSettings window{EventStartTime(DayOfWeek::Friday, 17, 0), days(2)};
};

} // namespace

TEST_F(WeeklyWindowTest, TheWindowHoldsItsStartAndNotItsEnd) {
    // 6 March 2026 is a Friday.
    const struct {
        BackendTime time;
        bool inside;
    } cases[] = {
        {local(6, 16, 59, 999), false},
        {local(6, 17), true},
        {local(8, 16, 59, 999), true},
        {local(8, 17), false},
        {local(5, 12), false},
        {local(6, 10), false},
        {local(7, 3), true},
        {BackendTime::Unknown, false},
    };
    // The start counts as inside and the end does not: Friday 17:00 is in, Sunday 17:00 is out,
    // and a millisecond earlier is still in.
    for (const auto& [time, inside] : cases) {
        EXPECT_EQ(window.isTimeForEvent(time), inside) << time.toDeviceDate().toString();
    }
    // On the start day itself the start is that day's, even if it is still to come. A moment can
    // thus lie before its own start, and must then count as outside.
    EXPECT_EQ(window.getStartTime(local(6, 10)), local(6, 17)) << "later than a Friday morning";
    EXPECT_EQ(window.getStartTime(local(5, 12)), local(6, 17) - days(7))
        << "a Thursday looks back to the Friday before";
    EXPECT_EQ(window.getStartTime(local(6, 18, 25)).toDeviceDate().toString(),
              "2026-03-06T17:00:00");
    EXPECT_EQ(window.getEndTime(local(6, 17)), local(8, 17));
    EXPECT_EQ(window.getEndTime(local(6, 17)).mode, TimeMode::BackendTime);
}

TEST_F(WeeklyWindowTest, TheNextStartIsTheFirstAfterNow) {
    EXPECT_EQ(window.getNextStartTime(local(4, 9)), local(6, 17)) << "a Wednesday";
    EXPECT_EQ(window.getNextStartTime(local(6, 10)), local(6, 17))
        << "that Friday's, not next week's";
    // Strictly after now: at the very moment of a start the answer is the next one, on the 13th.
    EXPECT_EQ(window.getNextStartTime(local(6, 17)), local(13, 17));
    EXPECT_EQ(window.getNextStartTime(local(7, 9)), local(13, 17));
}

TEST_F(WeeklyWindowTest, NothingIsInsideWhileServerTimeIsInvalid) {
    BackendTimeManager::Instance().setTimeValidity(false);
    // The same Saturday 03:00 is inside while the time is valid.
    EXPECT_FALSE(window.isTimeForEvent(local(7, 3)));
}
