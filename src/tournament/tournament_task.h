#pragma once

#include "world/daily/daily_tasks.h"

/// The weekend tournament's board task: one required item, no prize, one point when finished.
class TournamentTask : public GeneratedTask<IBoardTask> {
public:
    explicit TournamentTask(int tournamentTaskId = 0, std::vector<MergeItemQuantity> items = {});

    /// The player's points when the task was made.
    int tournamentTaskId() const { return *number_; }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};
