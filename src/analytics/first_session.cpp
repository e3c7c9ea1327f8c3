/*
 * Keeps a mask with the state of each first-session step, saved in KeyValue, and the time at which
 * each was reached, held in memory only. After init has read the mask, logFirstSessionStep accepts
 * a step that is still open, marks earlier open ones as skipped, saves the mask and then reports
 * the step to three analytics services. Once the last step is done, nothing more is accepted.
 */
#include "analytics/first_session.h"

#include "analytics/analytics_types.h"
#include "analytics/delta_dna_analytics.h"
#include "core/storage/key_value.h"
#include "core/util/process_wide.h"
#include "framework/time/backend_time.h"
#include "services/analytics/statistics2.h"
#include "services/analytics/u_wren_analytics.h"

#include <fmt/core.h>

#include <array>

namespace {

constexpr const char* STORAGE_ID = "firstSession";
constexpr const char* TUTORIAL_ID = "FirstSession_v1";
// This id, 20, also sizes both lists at 21, so a step added after Task9_Start has to be named
// here.
constexpr int LAST_STEP = FirstSessionEvent::Task9_Start.id;
constexpr std::int64_t UNKNOWN_DURATION = -1;

/// The numbers are saved.
enum class StepState { Open, Skipped, Done };

/// Both lists go by step id, so their first element is not used.
struct Funnel {
    /// Empty until it has been read.
    std::vector<StepState> doneMask;
    // Not saved: after a restart the step before has no time, and the duration becomes
    // UNKNOWN_DURATION.
    std::array<BackendTime, LAST_STEP + 1> eventTime;
};

Funnel& funnel() {
    return processWide<Funnel>();
}

// With 1 and 2 done and 5 reached, steps 3 and 4 are reported as "SkippedTo_5". They are no longer
// open afterwards, so if one is logged late it is ignored.
void skipStepsBefore(int reachedId) {
    for (int id = 1; id < reachedId; ++id) {
        if (funnel().doneMask[id] == StepState::Open) {
            funnel().doneMask[id] = StepState::Skipped;
            Statistics2::logFirstSessionStep(id, fmt::format("SkippedTo_{}", reachedId),
                                             UNKNOWN_DURATION);
        }
    }
}

/// Since the step before, in whole tenths of a second.
std::int64_t durationOf(int id) {
    const BackendTime previous = funnel().eventTime[id - 1];
    if (!previous.isTimeSet()) {
        return UNKNOWN_DURATION;
    }
    const std::int64_t duration = funnel().eventTime[id].timeSince(previous);
    // 1234 becomes 1200. Zero and negative differences are returned as they are.
    return duration < 1 ? duration : duration - duration % 100;
}

// The duration goes to Statistics2 unchanged, but as whole seconds in "ftue_duration": 1200 gives
// 1, and an unknown duration gives 0.
void report(int id, const std::string& title, std::int64_t duration) {
    const bool isLast = id == LAST_STEP;
    Statistics2::logFirstSessionStep(id, title, duration);
    DeltaDnaAnalytics::logEvent(
        "ftue_flow", {{"ftue_name", "main"},
                      {"ftue_version", 1},
                      {"ftue_step", id},
                      {"ftue_step_name", title},
                      {"ftue_complete_flag", isLast},
                      {"ftue_duration", duration < 0 ? 0 : static_cast<int>(duration / 1000)}});
    const std::string type = enumName(TutorialType::FirstSession);
    if (isLast) {
        UWrenAnalytics::logTutorialCompleted(type, TUTORIAL_ID);
        Statistics2::logFirstSessionFinish(FirstSessionFinishReason::Completed, id, title);
    } else {
        UWrenAnalytics::logTutorialStep(type, TUTORIAL_ID, id, title);
    }
}

} // namespace

void FirstSession::init() {
    std::vector<StepState>& mask = funnel().doneMask;
    if (!mask.empty()) {
        return;
    }
    mask = JSONType(JSONArray(KeyValue::readString(STORAGE_ID, "[]"))).as<std::vector<StepState>>();
    // An empty saved list grows to 21 open steps, and a shorter one is padded in the same way.
    // From here on the mask is not empty, which is how the other functions know that it was read.
    mask.resize(LAST_STEP + 1, StepState::Open);
}

void FirstSession::logFirstSessionStep(const FirstSessionEvent::Info& step) {
    std::vector<StepState>& mask = funnel().doneMask;
    // The range is tested before the mask is indexed, so an id outside 1 to 20 is dropped without
    // being looked up.
    if (mask.empty() || isFirstSessionFinished() || step.id < 1 || step.id > LAST_STEP ||
        mask[step.id] != StepState::Open) {
        return;
    }
    skipStepsBefore(step.id);
    mask[step.id] = StepState::Done;
    // One write stores this step together with those just skipped.
    KeyValue::writeString(STORAGE_ID, JSONArray::toArray(mask).ToString());
    // Must be set before durationOf, which subtracts the previous step's time from this one.
    funnel().eventTime[step.id] = BackendTime::Now();
    report(step.id, std::string(step.title), durationOf(step.id));
}

// Skipping touches only ids below the one reached, so the last step can become Done but not
// Skipped.
bool FirstSession::isFirstSessionFinished() {
    return !funnel().doneMask.empty() && funnel().doneMask[LAST_STEP] == StepState::Done;
}
