/*
 * Drives the backend clock from a virtual device clock. A synchronisation stores the distance
 * between server and device, and later readings add that distance to the device time. Pausing and
 * resuming the stage can make the time invalid, which raises the update-required subject until the
 * next synchronisation. The fixture starts the shared manager, and the tests synchronise before
 * they rely on a valid time.
 */
#include "framework/time/backend_time_manager.h"

#include "core/text/time_utils.h"
#include "platform/scene/stage.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace {

using namespace TimeUtilsMS;

class BackendTimeTest : public GameTest {
protected:
    static constexpr int64_t SERVER_LEAD = minutes(7);

    BackendTimeTest() { BackendTimeManager::start(); }

    static void synchronise() {
        BackendTimeManager::Instance().setBackendTime(DeviceNow() + SERVER_LEAD);
    }

    static bool isValidAfterPause(int64_t milliseconds) {
        Stage::setPaused(true);
        Clock::advance(milliseconds);
        Stage::setPaused(false);
        return BackendTime::isTimeValid();
    }
};

TEST_F(BackendTimeTest, TheClocksAgreeOnceTheServerHasAnswered) {
    // Without an offset the reading falls back to the device time and reports an error.
    EXPECT_EQ(BackendTime::BackendNow().timestamp, START_TIME);
    EXPECT_THAT(takeErrors(),
                testing::ElementsAre("[BackendTime] Reading time when it is invalid"));
    synchronise();
    Clock::advance(500);
    EXPECT_EQ(BackendTime::Now(),
              BackendTime::createFromBackendTime(START_TIME + SERVER_LEAD + 500));
    EXPECT_EQ(BackendTime::BackendNow().asDeviceTime(), START_TIME + 500);
    EXPECT_FALSE((BackendTime::Unknown - 5).isTimeSet());
}

TEST_F(BackendTimeTest, AListenerThatHearsOfValidTimeReadsTheNewOffset) {
    ManualSubjectContext context;
    int64_t heard = 0;
    // SKIP_INITIAL leaves out the value held at subscription. The offset has to be in place before
    // the subject emits, or the listener would read START_TIME without the seven minutes.
    BackendTimeManager::Instance().isBackendTimeUpdateRequired().subscribe(
        context, [&] { heard = BackendTime::BackendNow().timestamp; }, SKIP_INITIAL);
    synchronise();
    EXPECT_EQ(heard, START_TIME + SERVER_LEAD);
}

TEST_F(BackendTimeTest, ALongOrBackwardPauseDemandsARefresh) {
    // A pause of exactly 300,000 ms, five minutes, is still accepted. One millisecond more, or a
    // clock that went back, is not, so each pass synchronises again first.
    for (const auto& [pause, isValid] : {std::pair(300'000, true), {300'001, false}, {-1, false}}) {
        synchronise();
        EXPECT_EQ(isValidAfterPause(pause), isValid) << pause;
        EXPECT_EQ(BackendTimeManager::Instance().isBackendTimeUpdateRequired().value(), !isValid);
    }
    // The last pass left the time invalid, and a short pause does not repair it.
    EXPECT_FALSE(isValidAfterPause(1));
}

TEST_F(BackendTimeTest, SuspendedChecksIgnoreAPause) {
    synchronise();
    BackendTimeManager::pauseTimeChecks();
    EXPECT_TRUE(isValidAfterPause(hours(1)));
    BackendTimeManager::resumeTimeChecks();
    // The first resume matched the only pause, so this one is reported.
    BackendTimeManager::resumeTimeChecks();
    EXPECT_THAT(takeErrors(), testing::ElementsAre("Wrong time resume"));

    BackendTimeManager::doNotCheckTimeNextResume();
    // The exemption covers one resume: the second hour-long pause is judged as usual.
    EXPECT_TRUE(isValidAfterPause(hours(1)));
    EXPECT_FALSE(isValidAfterPause(hours(1)));
}

TEST_F(BackendTimeTest, DaysAreThoseOfTheDevicesZone) {
    Clock::setVirtual(START_TIME, hours(-11)); // Sunday, 1 March, 23:00.
    synchronise();
    const BackendTime now = BackendTime::BackendNow();
    EXPECT_EQ(BackendTime::deviceNextDayTime().timeSince(now), hours(1));
    // The day start lies 10 ms after midnight, hence 23 hours less 10.
    EXPECT_EQ(now.timeSince(now.getDayStartTime()), hours(23) - 10);
    EXPECT_EQ(now.timeSince(now.getDayTime(9, 30)), minutes(13 * 60 + 30));
    EXPECT_EQ(now.pastDayOfWeekTime(DayOfWeek::Sunday), now);
    EXPECT_EQ(now.pastDayOfWeekTime(DayOfWeek::Monday), now - days(6));
    EXPECT_TRUE(BackendTime::isSameDeviceDay(now, now + hours(1) - 1));
    EXPECT_FALSE(BackendTime::isSameDeviceDay(now, now + hours(1)));
    // Whole days are counted, cut toward zero: 47 hours ahead gives -1, though the calendar date
    // differs by two.
    EXPECT_EQ(now.getDaysSince(now + hours(47)), -1);
}

} // namespace
