#include "platform/base/main_loop.h"

#include "platform/base/background.h"
#include "platform/base/log.h"
#include "platform/base/object_lifetimes.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr double TIME_TOLERANCE = 1e-6;

struct Delay {
    double dueTime;
    Completion<void> completion;
};

std::int64_t frames = 0;
double frameTime = 0;
float frameLength = 0;
bool hasMotionNow = false;
/// By due time, and in the order asked among equals.
std::vector<Delay> delays;

std::mutex postedMutex;
std::vector<Callback<void()>> posted;

std::vector<Callback<void()>> takePosted() {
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

Task<void> delay(double seconds, const CancellationToken& token) {
    const Completion<void> completion;
    token.cancels(completion);
    const double dueTime = frameTime + (seconds > 0 ? seconds : 0);
    const auto place = std::partition_point(
        delays.begin(), delays.end(), [=](const Delay& other) { return other.dueTime <= dueTime; });
    delays.insert(place, {dueTime, completion});
    return completion.task();
}

} // namespace

namespace MainLoop {

void beginFrame(double deltaSeconds) {
    ++frames;
    frameTime += deltaSeconds;
    frameLength = static_cast<float>(deltaSeconds);
    hasMotionNow = false;

    // Taken first, so that whatever begins to wait in this frame goes on in a later one.
    const std::vector<Delay> due = takeDueDelays();
    for (const Callback<void()>& function : takePosted()) {
        Log::guard(function);
    }
    BackgroundJob::deliverFinished();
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

void post(Callback<void()> function) {
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(function));
}

void shutDown() {
    BackgroundJob::dropAll();
    takePosted();
    std::exchange(delays, {});
    TaskState::abandonAll();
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
