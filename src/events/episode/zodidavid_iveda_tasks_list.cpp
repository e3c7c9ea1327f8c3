#include "events/episode/zodidavid_iveda_tasks_list.h"

#include "events/episode/premiere_task_rows.h"

namespace {

using namespace PremiereTaskRows;

constexpr const char* POPCORN_CHEST = "zovorozev-event-popcorn-chest-gift";
constexpr const char* AWARDS_CHEST = "zovorozev-event-awards-chest-gift";
constexpr const char* ICE_CREAM_CHEST = "zovorozev-event-icecream-chest-gift";

} // namespace

std::vector<LevelTaskBuilder> PremiereTaskRows::tasksOf(BoardTaskHero hero,
                                                        std::initializer_list<Row> rows) {
    std::vector<LevelTaskBuilder> tasks;
    for (const Row& row : rows) {
        LevelTaskBuilder task(hero);
        task.tickets(row.tickets).requiresItem(row.first.group, row.first.level);
        if (row.second.group) {
            task.requiresItem(row.second.group, row.second.level);
        }
        if (row.chest) {
            task.prize(row.chest, 0);
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

void ZodidavidIvedaEpisodeEventTasksList::buildTasks() {
    chain(0, "first-chain")
        .unlimitedChain()
        .priority(1)
        .tasks(tasksOf(BoardTaskHero::HeroDiri, {{10, PC(0)},
                                                 {20, PC(1)},
                                                 {30, P(0), P(1)},
                                                 {40, P(2)},
                                                 {120, P(2), P(3)},
                                                 {40, PC(1), P(1)},
                                                 {80, P(3)},
                                                 {640, P(6)},
                                                 {80, PC(3), {}, POPCORN_CHEST},
                                                 {480, P(4), P(5)},
                                                 {80, PC(3)},
                                                 {40, P(2)},
                                                 {30, PC(0), PC(1)},
                                                 {640, P(6)},
                                                 {120, PC(2), PC(3), POPCORN_CHEST},
                                                 {320, P(5)},
                                                 {80, P(4)}}));
    chain(1, "second-chain")
        .unlimitedChain()
        .priority(1)
        .tasks(tasksOf(BoardTaskHero::HeroDirurada, {{10, AC(0)},
                                                     {20, AC(1)},
                                                     {30, A(0), A(1)},
                                                     {30, A(0)},
                                                     {120, A(2), A(3)},
                                                     {40, AC(1), A(1)},
                                                     {640, A(6)},
                                                     {80, AC(3), {}, AWARDS_CHEST},
                                                     {480, A(4), A(5)},
                                                     {80, AC(3)},
                                                     {40, A(2)},
                                                     {20, A(1)},
                                                     {80, A(3)},
                                                     {30, AC(0), AC(1)},
                                                     {640, A(6)},
                                                     {120, AC(2), AC(3), AWARDS_CHEST},
                                                     {320, A(5)},
                                                     {80, A(4)}}));
    chain(2, "third-chain")
        .unlimitedChain()
        .priority(1)
        .tasks(tasksOf(BoardTaskHero::HeroZidavi, {{10, IC(0)},
                                                   {20, IC(1)},
                                                   {30, I(0), I(1)},
                                                   {60, I(2), I(1)},
                                                   {20, IC(1)},
                                                   {160, I(4)},
                                                   {120, I(2), I(3)},
                                                   {40, IC(1), I(1)},
                                                   {160, I(4)},
                                                   {40, IC(2)},
                                                   {240, I(4), I(3)},
                                                   {50, IC(2), {}, ICE_CREAM_CHEST},
                                                   {40, I(2)},
                                                   {30, IC(0), IC(1)},
                                                   {40, I(2)},
                                                   {60, IC(2), IC(1)},
                                                   {80, I(3)},
                                                   {160, I(4), {}, ICE_CREAM_CHEST}}));
}
