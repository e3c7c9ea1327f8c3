#pragma once

#include <initializer_list>
#include <string_view>

namespace benchmark {
class State;
}

/// A counter's target: at most the figure, or at least it.
struct Target {
    std::string_view counter;
    double figure = 0;
    bool isAtMost = true;
};

/// Holds a benchmark's counters to their targets: the label says each target and whether it was
/// met, and a miss makes the run fail at its end (benchmarks/main.cpp).
void holdToTargets(benchmark::State& state, std::string_view benchmark,
                   std::initializer_list<Target> targets);

/// Fails the run at its end, as a missed target does, for a benchmark that could not measure what
/// it names; the benchmark stops there.
void failRun(benchmark::State& state, std::string_view benchmark, std::string_view reason);

/// Prints the figures that missed their targets, one line each; gives how many did.
int reportMissedTargets();
