#pragma once

#include "task_catalog/level_tasks_builder.h"

/// How the premiere's travel edition writes its board tasks: a row for each task.
namespace PremiereTaskRows {

inline constexpr const char* POPCORN = "zovorozev-event-popcorn-item";
inline constexpr const char* POPCORN_CREATOR = "zovorozev-event-popcorn-creator";
inline constexpr const char* AWARDS = "zovorozev-event-awards-item";
inline constexpr const char* AWARDS_CREATOR = "zovorozev-event-awards-creator";
inline constexpr const char* ICE_CREAM = "zovorozev-event-icecream-item";
inline constexpr const char* ICE_CREAM_CREATOR = "zovorozev-event-icecream-creator";

struct Wanted {
    const char* group = nullptr;
    int level = 0;
};

/// One task: its tickets, one or two items, and at most one chest.
struct Row {
    int tickets;
    Wanted first;
    Wanted second = {};
    const char* chest = nullptr;
};

std::vector<LevelTaskBuilder> tasksOf(BoardTaskHero hero, std::initializer_list<Row> rows);

// Short names that keep the tables of tasks readable.
inline Wanted P(int level) {
    return {POPCORN, level};
}
inline Wanted PC(int level) {
    return {POPCORN_CREATOR, level};
}
inline Wanted A(int level) {
    return {AWARDS, level};
}
inline Wanted AC(int level) {
    return {AWARDS_CREATOR, level};
}
inline Wanted I(int level) {
    return {ICE_CREAM, level};
}
inline Wanted IC(int level) {
    return {ICE_CREAM_CREATOR, level};
}

} // namespace PremiereTaskRows
