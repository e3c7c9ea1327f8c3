/*
 * Turns compact table rows into task builders, one for each row and in the same order, all for the
 * same hero.
 */
#include "events/episode/premiere_task_rows.h"

std::vector<LevelTaskBuilder> PremiereTaskRows::tasksOf(BoardTaskHero hero,
                                                        std::initializer_list<Row> rows) {
    std::vector<LevelTaskBuilder> tasks;
    for (const Row& row : rows) {
        LevelTaskBuilder task(hero);
        task.tickets(row.tickets).requiresItem(row.first.group, row.first.level);
        // A row such as {10, P(3)} leaves the second group and the chest null, so its task wants
        // one item and has no chest prize.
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
