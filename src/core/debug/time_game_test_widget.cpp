/*
 * Draws a debug page that shifts the game's clock. While the game is playing, its buttons add
 * fixed steps to the running adjustment; otherwise it edits a stored adjustment in whole minutes.
 * Two flags follow in both cases, read from their stored values and written back in each drawn
 * frame.
 */
#include "core/debug/game_test_widget.h"
#include "core/storage/key_value_reader.h"
#include "core/text/time_format.h"
#include "core/text/time_utils.h"
#include "framework/time/backend_time_manager.h"

#include <fmt/core.h>

namespace {

using TimeUtilsMS::hours;
using TimeUtilsMS::minutes;

constexpr std::pair<const char*, int64_t> STEPS[] = {
    {"Add 1m", minutes(1)}, {"Add 5m", minutes(5)}, {"Add 1h", hours(1)},
    {"Add 5h", hours(5)},   {"Add 10h", hours(10)}, {"Add 24h", hours(24)},
};
// Indexed by dayOfWeek(), so the order and the start on Sunday must stay.
constexpr const char* WEEKDAYS[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};

/// Moves the game's clock into the future.
class TimeGameTestWidget : public UGameTestWidget {
public:
    std::string getName() const override { return "Time Debug"; }
    bool isActive() const override { return true; }

    void drawWidget() override {
        if (parent().isPlaying()) {
            drawShift();
        } else {
            drawStoredAdjustment();
        }
        debugViaGameFocus_.setValue(Toggle("[Debug] Use Game Focus", debugViaGameFocus_.value()));
        debugImmediateReload_.setValue(
            Toggle("[Debug] Immediate backend reload", debugImmediateReload_.value()));
        // Read after the toggle is written back, and repeated in each frame drawn while the flag
        // is on.
        if (debugImmediateReload_.value()) {
            BackendTimeManager::setMinimumPauseTimeTillBackendUpdate(0);
        }
    }

private:
    void drawShift() {
        Label("Time in the future: " + TimeFormatMS::formatTime(TimeUtilsMS::debugAdjustTime()));
        // Until the backend time is valid the current date is left out, but the buttons below
        // still work.
        if (BackendTime::isTimeValid()) {
            const int64_t now = BackendTime::Now().asDeviceTime();
            Label(fmt::format("Now is: {} / {}", TimeUtilsMS::getDateAndTimeString(now),
                              WEEKDAYS[TimeUtilsMS::getLocalTime(now).dayOfWeek()]));
        }
        for (const auto& [label, step] : STEPS) {
            if (Button(label)) {
                // Each press builds on the adjustment so far: "Add 1h" twice and "Add 5m" once
                // move it by 2 h 5 min. No step leads back.
                TimeUtilsMS::setDebugAdjustTime(TimeUtilsMS::debugAdjustTime() + step);
            }
        }
    }

    void drawStoredAdjustment() {
        // Narrowed to int to match the stored value, so that the field gets an int and the
        // division drops fractions.
        const int minute = int(minutes(1));
        Label("Change device time");
        Label(fmt::format("Device time + {}", testTimeAdjustment_.value()));
        // The field shows whole minutes and the product is stored again even if nothing was typed,
        // so a stored two and a half minutes becomes two at the first draw.
        testTimeAdjustment_.setValue(IntField("Minutes", testTimeAdjustment_.value() / minute) *
                                     minute);
        Label("Virtual device time");
        Label(TimeUtilsMS::getDateAndTimeString(TimeUtilsMS::DeviceNow()));
    }

    KeyValueReaderInt testTimeAdjustment_{"debug.timeAdjustment"};
    GameTestReaderBool debugViaGameFocus_{"BackendTimeManager.focusDebug"};
    GameTestReaderBool debugImmediateReload_{BackendTimeManager::IMMEDIATE_RELOAD_KEY};
};

} // namespace

// Registered as Extra, so the page appears only when every widget is listed; the negative priority
// puts it before those at 0 and above.
REGISTER_GAME_TEST_WIDGET(TimeGameTestWidget, -3);
