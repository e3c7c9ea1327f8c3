/*
 * Compares a benchmark's counters with their targets, writes the outcome into its label, and
 * gathers misses in one list shared by the whole run. reportMissedTargets prints that list, so it
 * belongs after the benchmarks have run.
 */
#include "targets.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> missed;

} // namespace

void holdToTargets(benchmark::State& state, std::string_view benchmark,
                   std::initializer_list<Target> targets) {
    std::string label = "target:";
    for (const Target& target : targets) {
        // Counters must be set before this call, since looking up an absent name adds it with the
        // value 0.
        const double figure = state.counters[std::string(target.counter)];
        const bool isMet = target.isAtMost ? figure <= target.figure : figure >= target.figure;
        const std::string line = fmt::format("{} {:.2f}, at {} {}", target.counter, figure,
                                             target.isAtMost ? "most" : "least", target.figure);
        if (!isMet) {
            missed.push_back(fmt::format("{}: {}", benchmark, line));
        }
        label += fmt::format(" {} {};", line, isMet ? "ok" : "MISSED");
    }
    // Drops the last semicolon, or the colon of "target:" when no targets are given.
    label.pop_back();
    state.SetLabel(label);
}

void failRun(benchmark::State& state, std::string_view benchmark, std::string_view reason) {
    missed.push_back(fmt::format("{}: {}", benchmark, reason));
    state.SkipWithError(std::string(reason).c_str());
}

int reportMissedTargets() {
    for (const std::string& line : missed) {
        fmt::print("MISSED {}\n", line);
    }
    return int(missed.size());
}
