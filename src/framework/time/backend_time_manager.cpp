/*
 * Keeps the offset between the two clocks and decides when it may be relied on. A pause reported
 * by the tracker freezes time and records the device's clock; the resume measures the pause and
 * either frees time again or raises isUpdateRequired_, which stays up until setBackendTime or
 * setTimeValidity(true) lowers it. Checks can be switched off around a pause, by a nesting count
 * or for one resume.
 */
#include "framework/time/backend_time_manager.h"

#include "core/storage/key_value_reader.h"
#include "core/text/time_utils.h"
#include "core/util/persistent_component.h"
#include "platform/base/log.h"
#include "platform/scene/component.h"

namespace {

// Only the manager is replaced by start(); the pause limit and the subscribers to pauses outlive
// it.
struct ServerTimeState {
    Ref<BackendTimeManager> manager = makeRef<BackendTimeManager>();
    int64_t minPauseTime = TimeUtilsMS::minutes(5);
    Subject<> onGamePause;
    Subject<> onGameResume;
};

ServerTimeState& state() {
    return processWide<ServerTimeState>();
}

/// Tells the manager, and after it everybody else, of the game's pauses.
class BackendTimeTracker : public Component {
    void onPause(bool paused) override {
        if (paused) {
            BackendTimeManager::Instance().onGamePaused();
            state().onGamePause.emit();
        } else {
            // Listeners may read the time, so its validity is settled before they hear of the
            // resume.
            BackendTimeManager::Instance().onGameResumed();
            state().onGameResume.emit();
        }
    }
};

} // namespace

BackendTimeManager& BackendTimeManager::Instance() {
    return *state().manager;
}

void BackendTimeManager::start() {
    state().manager = makeRef<BackendTimeManager>();
    persistentComponent<BackendTimeTracker>("BackendTimeTracker");
}

void BackendTimeManager::startWithoutBackend() {
    start();
    Instance().alwaysValid_ = true;
}

int64_t BackendTimeManager::minimumPauseTimeTillBackendUpdate() {
    return state().minPauseTime;
}

void BackendTimeManager::setMinimumPauseTimeTillBackendUpdate(int64_t milliseconds) {
    const GameTestReaderBool debugImmediateReload(IMMEDIATE_RELOAD_KEY);
    // With a limit of 0 even a pause of 1 ms is too long. The switch is read here, so changing it
    // counts from the next call.
    state().minPauseTime = debugImmediateReload.value() ? 0 : milliseconds;
}

void BackendTimeManager::pauseTimeChecks() {
    ++Instance().pausedTimeChecks_;
}

void BackendTimeManager::resumeTimeChecks() {
    if (Instance().pausedTimeChecks_ == 0) {
        Log::error("Wrong time resume");
        return;
    }
    --Instance().pausedTimeChecks_;
}

void BackendTimeManager::doNotCheckTimeNextResume() {
    Instance().skipTimeCheck_ = true;
}

bool BackendTimeManager::isTimeValid() const {
    return alwaysValid_ || !(isGamePaused_ || isUpdateRequired_.value() || isTimeManuallyInvalid_);
}

void BackendTimeManager::setBackendTime(int64_t serverMs) {
    // The offset comes first: whoever hears that time is valid may read it at once.
    offset_.setValue(TimeUtilsMS::DeviceNow() - serverMs);
    setTimeValidity(true);
    // setTimeValidity has also cleared isGamePaused_, so time set during a pause is not checked
    // against that pause on resume.
    gamePauseTime_ = 0;
}

void BackendTimeManager::setTimeValidity(bool isValid) {
    // Valid time lifts every block at once, while invalid time only raises the request for an
    // update.
    if (isValid) {
        isTimeManuallyInvalid_ = false;
        isGamePaused_ = false;
    }
    isUpdateRequired_.setValue(!isValid);
}

void BackendTimeManager::onGamePaused() {
    if (skipTimeCheck_ || pausedTimeChecks_ > 0) {
        Log::warning("[BackendTimeManager] skipping time check");
        return;
    }
    // A repeated pause keeps the first moment, so the whole absence is measured.
    if (!isGamePaused_) {
        Log::warning("[BackendTimeManager] Game Pause. Time Frozen");
        isGamePaused_ = true;
        gamePauseTime_ = TimeUtilsMS::DeviceNow();
    }
}

void BackendTimeManager::onGameResumed() {
    // Only a recorded pause is measured. One that was skipped never set the flag, so its resume
    // leaves the validity as it was.
    if (std::exchange(isGamePaused_, false)) {
        if (pausedTimeChecks_ > 0) {
            return;
        }
        if (!skipTimeCheck_) {
            checkTime(gamePauseTime_);
        }
    }
    skipTimeCheck_ = false;
}

void BackendTimeManager::checkTime(int64_t savedDeviceTime) {
    const int64_t elapsed = TimeUtilsMS::DeviceNow() - savedDeviceTime;
    // At the default limit a pause of 300,000 ms still passes and 300,001 does not. A negative
    // span means that the device's clock was set back, so the offset no longer holds.
    const bool isOutdated = elapsed > state().minPauseTime || elapsed < 0;
    // An update already asked for must stay asked for: going on after a short pause would declare
    // time valid without a new offset.
    if (isUpdateRequired_.value()) {
        Log::warning("[BackendTimeManager] Backend refresh in progress. UpdateNeeded: {0}",
                     isOutdated ? "True" : "False");
        return;
    }
    if (isOutdated) {
        Log::warning("[BackendTimeManager] Time Outdated. Sending backend refresh.");
    } else {
        Log::warning("[BackendTimeManager] Time is OK.");
    }
    setTimeValidity(!isOutdated);
}

const ISubject<>& GamePauseResume::onGamePause() {
    return state().onGamePause;
}

const ISubject<>& GamePauseResume::onGameResume() {
    return state().onGameResume;
}
