/*
 * Adds the tournament's video offers and leaderboard button to the usual task card. Setting a task
 * makes refreshActions() ask the controller which offer applies, and the layout shows that one
 * state. The offer buttons ask the controller again on click, because the shown state may be out
 * of date by then.
 */
#include "tournament/ui/tournament_task_widget.h"

#include "board_scene/tasks/tasks_view.h"
#include "tournament/tournament_task_controller.h"
#include "tournament/ui/weekend_tournament_route.h"
#include "world/tasks/task_controller_queries.h"

REGISTER_COMPONENT(TournamentTaskWidget);

void TournamentTaskWidget::onInit() {
    SingleTaskWidget::onInit();
    // Stays null if the lookup finds no tournament controller, so later uses check it first.
    tournamentTaskController_ =
        TaskControllerExtensions::getExtraTaskController<TournamentTaskController>(
            *parent().taskController());
    getItemButton_->signalOnClick().AddListener(this, [this] { getVideoItem(); });
    refreshButton_->signalOnClick().AddListener(this, [this] { refreshItem(); });
    tournamentLeaderboardButton_->signalOnClick().AddListener(this,
                                                              [this] { openLeaderboardPopUp(); });
}

void TournamentTaskWidget::setTask(Ref<IBoardTask> newTask) {
    SingleTaskWidget::setTask(std::move(newTask));
    refreshActions();
}

void TournamentTaskWidget::refreshActions() {
    // An early return leaves both actions_ and the layout in their previous state.
    if (isSettled() || !tournamentTaskController_) {
        return;
    }
    // The day's item for a video comes first; the refresh shows once it was taken.
    actions_ = tournamentTaskController_->canGetItemForVideo()   ? AvailableActions::GetItem
               : tournamentTaskController_->canRefreshTaskItem() ? AvailableActions::RefreshItem
                                                                 : AvailableActions::NoActions;
    availableActions_->setState(actions_);
}

Task<void> TournamentTaskWidget::getVideoItem() {
    if (!tournamentTaskController_ || !tournamentTaskController_->canGetItemForVideo()) {
        co_return;
    }
    const Ref<TournamentTaskWidget> self = this;
    co_await tournamentTaskController_->getItemForVideo();
    // The card may be destroyed while the video runs, so it is checked before its members are used
    // again.
    if (self.isAlive()) {
        refreshActions();
    }
}

Task<void> TournamentTaskWidget::refreshItem() {
    if (tournamentTaskController_ && tournamentTaskController_->canRefreshTaskItem()) {
        // Nothing of the widget is used after this wait, so no liveness check follows.
        co_await tournamentTaskController_->refreshTask();
    }
}

void TournamentTaskWidget::openLeaderboardPopUp() {
    WeekendTournamentRoute::startRoute(TournamentRoutePlacement::OnTaskClick);
}
