/*
 * Keeps a clock that moves only when `beginFrame` adds a frame's length, and hands out there what
 * has been waiting: posted calls, finished jobs, then due delays. The waiting tasks at the bottom
 * all rest on `delay`, which files a completion in a list sorted by due time. Between frames,
 * `nextWake` and `hasDeliveries` tell whether a resting game has something to run for. A mutex
 * guards the posted calls, which other threads may add; the delays and the clock have none and
 * belong to the thread that runs the frames.
 */
#include "platform/base/main_loop.h"

#include "platform/base/background.h"
#include "platform/base/log.h"
#include "platform/base/object_lifetimes.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

namespace {

// Ten frames of 0.1 sum to slightly less than 1.0, and a delay due at 1.0 must still end then.
constexpr double TIME_TOLERANCE = 1e-6;

struct Delay {
    double dueTime;
    Completion<void> completion;
    /// Whether a game at rest runs a frame for it.
    bool wakes = true;
};

std::int64_t frames = 0;
double frameTime = 0;
float frameLength = 0;
bool hasMotionNow = false;
double toldWake = std::numeric_limits<double>::infinity();
std::atomic<void (*)()> wakeUpCall = nullptr;
/// By due time, and in the order asked among equals.
std::vector<Delay> delays;

std::mutex postedMutex;
std::vector<Callback<void()>> posted;

std::vector<Callback<void()>> takePosted() {
    // Held only for the swap, so a posted function can post again; that call waits for the next
    // frame.
    const std::lock_guard lock(postedMutex);
    return std::exchange(posted, {});
}

std::vector<Delay> takeDueDelays() {
    const auto firstLater = std::find_if(delays.begin(), delays.end(), [](const Delay& delay) {
        return !MainLoop::hasReached(delay.dueTime);
    });
    std::vector<Delay> due(std::make_move_iterator(delays.begin()),
                           std::make_move_iterator(firstLater));
    delays.erase(delays.begin(), firstLater);
    return due;
}

Task<void> delay(double seconds, const CancellationToken& token, bool wakes = true) {
    const Completion<void> completion;
    token.cancels(completion);
    // At time 2.0 a delay of 0.5 is due at 2.5; zero or less is due at once, but is completed only
    // by the next `beginFrame`.
    const double dueTime = frameTime + (seconds > 0 ? seconds : 0);
    // Goes behind equal due times, which keeps the order of asking: a new 2 put into 1, 2, 3 lands
    // just before the 3.
    const auto place = std::partition_point(
        delays.begin(), delays.end(), [=](const Delay& other) { return other.dueTime <= dueTime; });
    delays.insert(place, {dueTime, completion, wakes});
    return completion.task();
}

} // namespace

namespace MainLoop {

void beginFrame(double deltaSeconds, Deliveries deliveries) {
    ++frames;
    frameTime += deltaSeconds;
    frameLength = static_cast<float>(deltaSeconds);
    hasMotionNow = false;
    toldWake = std::numeric_limits<double>::infinity();

    // Taken first, so that whatever begins to wait in this frame goes on in a later one.
    const std::vector<Delay> due = takeDueDelays();
    if (deliveries == Deliveries::All) {
        for (const Callback<void()>& function : takePosted()) {
            Log::guard(function);
        }
        BackgroundJob::deliverFinished();
    }
    for (const Delay& delay : due) {
        delay.completion.complete();
    }
}

void endFrame() {
    ObjectLifetimes::freeUnheld();
}

std::int64_t frameCount() {
    return frames;
}

float deltaTime() {
    return frameLength;
}

double time() {
    return frameTime;
}

bool hasReached(double moment) {
    return frameTime + TIME_TOLERANCE >= moment;
}

void noteMotion() {
    hasMotionNow = true;
}

bool hasMotion() {
    return hasMotionNow;
}

void wakeBy(double moment) {
    toldWake = std::min(toldWake, moment);
}

double nextWake() {
    // The list is sorted, so the first delay that wakes is the earliest: with an idle one at 3, a
    // waking one at 5 and 4 told, the answer is 4.
    const auto waking = std::ranges::find(delays, true, &Delay::wakes);
    return waking == delays.end() ? toldWake : std::min(toldWake, waking->dueTime);
}

void post(Callback<void()> function) {
    {
        const std::lock_guard lock(postedMutex);
        posted.push_back(std::move(function));
    }
    wakeUp();
}

bool hasDeliveries() {
    {
        const std::lock_guard lock(postedMutex);
        if (!posted.empty()) {
            return true;
        }
    }
    return BackgroundJob::isAnyFinished();
}

void setWakeUp(void (*wakeUp)()) {
    wakeUpCall = wakeUp;
}

void wakeUp() {
    if (void (*const call)() = wakeUpCall) {
        call();
    }
}

void shutDown() {
    BackgroundJob::dropAll();
    takePosted();
    std::exchange(delays, {});
    TaskState::abandonAll();
    // Comes last, to free what the steps above let go.
    ObjectLifetimes::freeUnheld();
}

} // namespace MainLoop

Task<void> nextFrame(CancellationToken token) {
    return delay(0, token);
}

Task<void> delayMs(std::int64_t milliseconds, CancellationToken token) {
    return delay(static_cast<double>(milliseconds) / 1000, token);
}

Task<void> delaySeconds(float seconds, CancellationToken token) {
    return delay(seconds, token);
}

Task<void> waitUntil(Callback<bool()> condition, CancellationToken token) {
    while (!condition()) {
        co_await nextFrame(token);
    }
}

Task<void> idleUntil(Callback<bool()> condition, CancellationToken token) {
    while (!condition()) {
        // Marked as not waking, so `nextWake` passes over it.
        co_await delay(0, token, false);
    }
}
