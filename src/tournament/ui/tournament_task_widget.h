#pragma once

#include "board_scene/tasks/single_task_widget.h"

class TournamentTaskController;

NAMED_ENUM(AvailableActions, GetItem, RefreshItem, NoActions);

/// The tournament task beside the board: the usual task card, with the day's item for a video,
/// a new item for a video, and the way to the leaderboard.
class TournamentTaskWidget : public SingleTaskWidget {
public:
    void setTask(Ref<IBoardTask> newTask) override;
    AvailableActions availableActions() const { return actions_; }

private:
    void onInit() override;
    void refreshActions();
    Task<void> getVideoItem();
    Task<void> refreshItem();
    void openLeaderboardPopUp();

    Child<StateLayout> availableActions_{this, "availableActions"};
    Child<GGButton> getItemButton_{this, "getItemButton"};
    Child<GGButton> refreshButton_{this, "refreshButton"};
    Child<GGButton> tournamentLeaderboardButton_{this, "tournamentLeaderboardButton"};
    Ref<TournamentTaskController> tournamentTaskController_;
    AvailableActions actions_ = AvailableActions::NoActions;
};
