/*
 * Defines the tournament's kind of generated task and its saved form. The constructor's default
 * arguments allow an empty task to be made first and then filled by fromJSON, which reads the same
 * two keys that toJSON writes.
 */
#include "tournament/tournament_task.h"

#include "analytics/analytics_types.h"
#include "core/json/json.h"
#include "core/text/translation.h"

namespace {

constexpr GeneratedTaskKind TOURNAMENT{TaskType::TournamentTask,
                                       MissionType::MergeTournamentTask,
                                       "tournament.task",
                                       LazyTranslation::_("Tournament task"),
                                       LazyTranslation::_("This task requires more items"),
                                       &TasksTemplates::tournamentTaskTemplate};

} // namespace

TournamentTask::TournamentTask(int tournamentTaskId, std::vector<MergeItemQuantity> items)
    : GeneratedTask(TOURNAMENT, tournamentTaskId) {
    mergeItems_ = std::move(items);
}

JSONObject TournamentTask::toJSON() const {
    JSONObject json{{"taskId", tournamentTaskId()}};
    return json.setIfAny("mergeItems", mergeItems_);
}

void TournamentTask::fromJSON(const JSONObject& json) {
    // tournamentTaskId() reads this field, so the loaded number replaces the one given to the
    // constructor.
    number_ = json.getInt("taskId");
    json.read("mergeItems", mergeItems_);
}
