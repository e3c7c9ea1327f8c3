#pragma once

#include "task_catalog/level_tasks_builder.h"

/// The board tasks of the "Zodidavid Iveda" board: three chains that start again after their last
/// task, one for each of the premiere's helpers, all paid in tickets. The server reads their
/// file too, for the tickets that a task may pay.
class ZodidavidIvedaEpisodeEventTasksList
    : public LevelTasksBuilder<ZodidavidIvedaEpisodeEventTasksList> {
public:
    /// Also the id under which their progress is saved and reset.
    static constexpr char TASKS_ID[] = "zodidavid-iveda";
    static constexpr char FILE[] = "board_tasks/zodidavid_iveda.json";

    ZodidavidIvedaEpisodeEventTasksList() : LevelTasksBuilder(TASKS_ID) {}

private:
    void buildTasks() override;
};
