#pragma once

#include "platform/base/callback.h"
#include "platform/base/cancellation.h"

#include <cstdint>

/// The frame clock and what waits on it. Whoever runs the game brackets each frame with
/// `beginFrame` and `endFrame`.
namespace MainLoop {

/// What a frame hands out besides the delays that are due.
enum class Deliveries {
    /// Posted calls and finished jobs too.
    All,
    /// Nothing else: for a frame that passes a rest, so that what came meanwhile starts in the
    /// next, with a frame's own length.
    DelaysOnly,
};

/// Advances the frame clock, then delivers posted calls, finished jobs and due delays.
void beginFrame(double deltaSeconds, Deliveries deliveries = Deliveries::All);
/// Frees the objects that nobody holds any more.
void endFrame();

std::int64_t frameCount();
/// The length of this frame in seconds.
float deltaTime();
/// Seconds of frame time since the start; it stands still while no frames run.
double time();
/// Whether `time` has come to that moment, forgiving the rounding of summed frames.
bool hasReached(double moment);

/// Tells that something moves by itself in this frame (an animation has advanced or begun), so that
/// the next frame must follow at once even where this one shows what the last did.
void noteMotion();
/// Whether anything has moved by itself since this frame began.
bool hasMotion();

/// Tells that something waits for that moment of `time`, so that a game at rest runs a frame by
/// then. Told anew in each frame by whatever looks in it.
void wakeBy(double moment);
/// The earliest moment of `time` that anything waits for: a delay, or what was told in this frame.
/// Infinite when nothing waits.
double nextWake();

/// Runs a function at the start of the next frame. Safe from any thread, if the function holds no
/// `Ref` and the caller keeps no copy of it.
void post(Callback<void()> function);
/// Whether posted calls or finished jobs wait for the next frame.
bool hasDeliveries();
/// Called, on whichever thread posts or finishes a job, each time there is something to deliver:
/// to end the wait of a main thread at rest.
void setWakeUp(void (*wakeUp)());
/// Calls what `setWakeUp` set, if anything.
void wakeUp();

/// Waits for the background work, drops everything that is waiting for a frame, and frees all that
/// this lets go. The loop can be used again afterwards.
void shutDown();

} // namespace MainLoop

/// Ends at the start of the next frame.
Task<void> nextFrame(CancellationToken token = {});
/// Ends after that much frame time, and no sooner than the next frame.
Task<void> delayMs(std::int64_t milliseconds, CancellationToken token = {});
Task<void> delaySeconds(float seconds, CancellationToken token = {});
/// Ends as soon as the condition holds, asking now and then once a frame.
Task<void> waitUntil(Callback<bool()> condition, CancellationToken token = {});
/// The same, for a condition that only input, or what another thread hands over, can make hold: a
/// game at rest asks it in the frames that run all the same, and runs none for it.
Task<void> idleUntil(Callback<bool()> condition, CancellationToken token = {});
