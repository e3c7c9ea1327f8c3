#pragma once

#include "platform/base/log.h"
#include "platform/base/task.h"

#include <stdexcept>
#include <string>
#include <vector>

/// The surroundings of a test or a benchmark: a virtual clock, a fixed seed, frames on demand and
/// a record of the log.
class Harness : private Log::Listener {
public:
    /// Monday 2 March 2026, 10:00 UTC.
    static constexpr std::int64_t START_TIME = 1'772'445'600'000;

    Harness();
    virtual ~Harness();

    /// Frames of 1/60 s, each after the background work has finished.
    void runFrames(int count = 1);
    void runFor(double seconds);

    /// Runs frames until the task is done, and gives its result.
    template <class T>
    T await(const Task<T>& task) {
        for (int frames = 0; !task.isDone(); ++frames) {
            if (frames == MAX_AWAITED_FRAMES) {
                throw std::runtime_error("The task did not end");
            }
            runFrames();
        }
        return task.result();
    }

    /// The errors logged since the last call.
    std::vector<std::string> takeErrors();
    /// Whether any line so far, of any level, holds the text.
    bool hasLogged(std::string_view text) const;
    /// Every line so far, of any level.
    const std::vector<std::string>& loggedLines() const { return lines_; }

protected:
    /// Drops all process-wide state, so that the next test meets none of it.
    void reset();
    /// The same, except for what is stored.
    void endProcess();

private:
    static constexpr int MAX_AWAITED_FRAMES = 120 * 60;

    void onLogged(Log::Level level, std::string_view line) override;

    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
    std::int64_t frames_ = 0;
};
