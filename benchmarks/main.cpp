#include "targets.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

/// Runs the benchmarks, and fails if any figure missed its target.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return reportMissedTargets() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
