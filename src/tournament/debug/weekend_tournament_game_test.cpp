/*
 * Draws buttons that drive the running tournament manager directly, and registers the page with
 * the debug menu. `isActive` guards `drawWidget`, which fetches both managers without checking for
 * them. The start button comes before the test for an active tournament, so it also works when
 * none is running; the other controls need one.
 */
#include "core/debug/game_test_widget.h"
#include "platform/base/strings.h"
#include "tournament/tournament_task_controller.h"
#include "tournament/weekend_tournament_manager.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"

namespace {

/// The debug menu's page on the weekend tournament: starting one, adding its points, a new task
/// and the finish with its reward.
class WeekendTournamentGameTest : public UGameTestWidget {
    std::string getName() const override { return "Weekend Tournament"; }
    bool isActive() const override {
        return parent().isPlaying() && WeekendTournamentManager::hasInstance() &&
               TaskManager::hasInstance();
    }

    void drawWidget() override {
        WeekendTournamentManager& tournament = WeekendTournamentManager::Instance();
        Header("Weekend tournament");
        if (Button("Start new Weekend Tournament")) {
            tournament.forceStartNewTournament();
        }
        if (!tournament.isTournamentActive()) {
            return;
        }
        addedTournamentTasks_ = TextField("Completed tasks", addedTournamentTasks_);
        // The field's text is parsed at each draw. While it is not a number, the condition stops
        // at `points` and the "Add tasks" button is not drawn at all.
        if (const auto points = Strings::parseInt(addedTournamentTasks_);
            points && Button("Add tasks")) {
            tournament.completeTournamentTask(*points);
        }
        if (Button("Generate new task")) {
            // The tournament's controller is looked up among the extra controllers of the main
            // tasks; if it is not there, the click does nothing.
            if (const auto controller =
                    TaskControllerExtensions::getExtraTaskController<TournamentTaskController>(
                        *TaskManager::Instance().mainTasks())) {
                controller->gameTestRefreshTask();
            }
        }
        if (Button("Finish tournament")) {
            // As the leaderboard's claim does: the place's reward, then the finish.
            tournament.giveRewardToPlayer();
            tournament.finishTournament();
        }
    }

    std::string addedTournamentTasks_;
};

} // namespace

REGISTER_GAME_TEST_DEVICE_WIDGET(WeekendTournamentGameTest, 45);
