#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/routine.h"
#include "platform/base/task.h"

/// The time that loading work may take of one frame, counted from the frame's first question.
namespace LoadingTimer {

inline constexpr int MAX_MILLISECONDS_FOR_LOADING = 40;

/// Starts the count, unless it has started in this frame.
void resetTime();
bool isTimeForPause();
/// Ends at once within the budget, and otherwise in the next frame.
Task<void> makeAPause();
/// Yields one frame and starts the new budget.
Routine getPauseBreak();
/// Calls back in the next frame, with a fresh budget.
void onNextFrame(CallbackVoid callback);

} // namespace LoadingTimer
