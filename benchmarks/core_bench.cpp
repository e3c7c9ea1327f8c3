/*
 * Times parsing and writing a large JSON record, and notifying ten listeners through a subject and
 * a signal. The JSON benchmarks share one generated record shape and report bytes per second. The
 * notification benchmarks share a helper that reads the allocation counter around each call and
 * fails the run if it moved.
 */
#include "allocation_counter.h"
#include "core/callbacks/signal.h"
#include "core/json/json.h"
#include "framework/subjects/subject.h"
#include "targets.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

namespace {

/// Saved boards up to 200 KB: many small objects with short keys, the costliest shape per byte.
JSONObject largeRecord() {
    constexpr size_t WANTED_SIZE = 200'000;
    JSONArray boards;
    // The record is made before its boards: the loop ends only because boards added to the array
    // later show up in the record's text.
    const JSONObject record{{"id", Guid::random()}, {"tables", boards}};
    while (record.ToString().size() < WANTED_SIZE) {
        JSONArray cells;
        // Seven columns by nine rows: i = 10 lands at x = 3, y = 1.
        for (int i = 0; i < 63; ++i) {
            const JSONObject content{{"id", fmt::format("makeup-item:{}", i % 9)},
                                     {"created", int64_t{1'772'445'600'000} + i},
                                     {"charges", std::vector{i, 12}}};
            cells.Add(JSONObject{
                {"x", i % 7}, {"y", i / 7}, {"blocked", i % 5 == 0}, {"content", content}});
        }
        boards.Add(JSONObject{{"revisionId", Guid::random()}, {"cells", cells}});
    }
    return record;
}

void JsonParse(benchmark::State& state) {
    const std::string text = largeRecord().ToString();
    for (auto _ : state) {
        benchmark::DoNotOptimize(JSONObject(text));
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(text));
}
BENCHMARK(JsonParse);

void JsonWrite(benchmark::State& state) {
    const JSONObject record = largeRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(record.ToString());
    }
    // Written once more after the timed loop, just to learn the size.
    state.SetBytesProcessed(state.iterations() * std::ssize(record.ToString()));
}
BENCHMARK(JsonWrite);

/// Times the notification, and fails if it allocates.
void notifyWithoutAllocating(benchmark::State& state, std::string_view name, auto notify) {
    size_t allocations = 0;
    for (auto _ : state) {
        // The counter belongs to this thread, so allocations that a notification caused on another
        // thread would not show.
        const size_t before = allocationCount();
        notify();
        allocations += allocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) {
        failRun(state, name, "it allocates");
    }
}

constexpr int LISTENER_COUNT = 10;

void SubjectEmit(benchmark::State& state) {
    ManualSubjectContext context;
    BehaviorSubject<int> subject(0);
    for (int i = 0; i < LISTENER_COUNT; ++i) {
        subject.subscribe(context, [](int value) { benchmark::DoNotOptimize(value); });
    }
    // Each round sets a value that differs from the last, so no round repeats the value already
    // held.
    notifyWithoutAllocating(state, "SubjectEmit", [&] { subject.setValue(subject.value() + 1); });
}
BENCHMARK(SubjectEmit);

void SignalInvoke(benchmark::State& state) {
    const Object owner;
    SignalInt signal;
    for (int i = 0; i < LISTENER_COUNT; ++i) {
        signal.AddListener(&owner, [](int value) { benchmark::DoNotOptimize(value); });
    }
    notifyWithoutAllocating(state, "SignalInvoke", [&] { signal.Invoke(1); });
}
BENCHMARK(SignalInvoke);

} // namespace
