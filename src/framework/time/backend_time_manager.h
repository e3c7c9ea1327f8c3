#pragma once

#include "framework/subjects/subject.h"
#include "framework/time/backend_time.h"

/// Keeps the difference between the device's clock and the server's, and knows when it can no
/// longer be trusted: in the background, after a long pause, or with the clock set back.
class BackendTimeManager : public Object {
public:
    /// The developers' switch, in the raw preferences, that makes every pause too long.
    static constexpr const char* IMMEDIATE_RELOAD_KEY = "BackendTimeManager.immediateReload";

    static BackendTimeManager& Instance();
    /// Starts afresh, with time invalid, and begins to follow pauses.
    static void start();
    /// As `start`, but time is always valid and equal to the device's. For tools and tests.
    static void startWithoutBackend();

    /// The longest pause, in milliseconds, after which time is still trusted.
    static int64_t minimumPauseTimeTillBackendUpdate();
    static void setMinimumPauseTimeTillBackendUpdate(int64_t milliseconds);

    /// Between these two, which nest, pauses are ignored: a video or a store sheet is up.
    static void pauseTimeChecks();
    static void resumeTimeChecks();
    static void doNotCheckTimeNextResume();

    bool isTimeValid() const;
    /// The device's clock minus the server's.
    const IBehaviorSubjectReadonly<int64_t>& backendTimeToDeviceTime() const { return offset_; }
    /// True while the server must be asked for the time.
    const IBehaviorSubjectReadonly<bool>& isBackendTimeUpdateRequired() const {
        return isUpdateRequired_;
    }

    void setBackendTime(int64_t serverMs);
    void setTimeValidity(bool isValid);
    void markTimeAsInvalid() { isTimeManuallyInvalid_ = true; }

    void onGamePaused();
    void onGameResumed();

private:
    void checkTime(int64_t savedDeviceTime);

    BehaviorSubject<int64_t> offset_{0};
    BehaviorSubject<bool> isUpdateRequired_{true};
    int64_t gamePauseTime_ = 0;
    int pausedTimeChecks_ = 0;
    bool skipTimeCheck_ = false;
    bool isTimeManuallyInvalid_ = false;
    bool isGamePaused_ = false;
    bool alwaysValid_ = false;
};

/// Tells of a pause or a resume after server time has dealt with it.
namespace GamePauseResume {

const ISubject<>& onGamePause();
const ISubject<>& onGameResume();

} // namespace GamePauseResume
