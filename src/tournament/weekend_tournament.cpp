/*
 * Converts the tournament record and its matches to and from JSON, and applies the queued actions
 * to the player. The tournament is overwritten whole, a match is added or replaced by its id, and
 * the reward goes through the shared benefit processor. The keys written by each toJSON() must
 * stay the same as those its fromJSON() reads, or saved progress is lost on loading.
 */
#include "tournament/weekend_tournament.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "tournament/tournament_task.h"

#include <algorithm>

// Explicit instantiations: the members of Section for these two types are generated in this source
// file.
template class Section<WeekendTournament>;
template class Section<std::vector<TournamentMatch>>;

JSONObject WeekendTournament::toJSON() const {
    JSONObject json{{"id", id},
                    {"isMatchingDone", isMatchingDone},
                    {"startTime", startTime},
                    {"lastLeaderboardUpdate", lastLeaderboardUpdate},
                    {"isFinished", isFinished},
                    {"playerEasings", playerEasings},
                    {"completedTasks", completedTasks}};
    // The key is left out when no task is offered, which is why fromJSON() reads it as optional.
    if (savedTournamentTask) {
        json.set("savedTournamentTask", savedTournamentTask);
    }
    return json.set("taskRefreshed", taskRefreshed)
        .set("taskReceivedVideoItems", taskReceivedVideoItems)
        .set("lastTaskActionTime", lastTaskActionTime);
}

void WeekendTournament::fromJSON(const JSONObject& json) {
    json.read("id", id)
        .read("isMatchingDone", isMatchingDone)
        .read("startTime", startTime)
        .read("lastLeaderboardUpdate", lastLeaderboardUpdate)
        .read("isFinished", isFinished)
        .read("playerEasings", playerEasings)
        .read("completedTasks", completedTasks)
        .read("taskRefreshed", taskRefreshed)
        .read("taskReceivedVideoItems", taskReceivedVideoItems)
        .read("lastTaskActionTime", lastTaskActionTime);
    savedTournamentTask = json.readOptionalKey<TournamentTask>("savedTournamentTask");
}

JSONObject TournamentMatch::toJSON() const {
    return {{"tournamentId", tournamentId}, {"matchId", matchId}, {"playerIds", playerIds}};
}

void TournamentMatch::fromJSON(const JSONObject& json) {
    json.read("tournamentId", tournamentId).read("matchId", matchId).read("playerIds", playerIds);
}

// The copy held by the action replaces the player's record as a whole; no fields are merged.
void UpdateWeekendTournamentAction::updatePlayer(Player& player) {
    *player.ongoingEvents.weekendTournament = tournament_;
}

JSONObject UpdateTournamentMatchAction::getActionParams() const {
    return {{"tournamentMatch", match_}};
}

void UpdateTournamentMatchAction::updatePlayer(Player& player) {
    std::vector<TournamentMatch>& matches = *player.ongoingEvents.tournamentMatches;
    // Only the match id is compared. With matches A and B stored, a new B overwrites the old one
    // in place, while C is appended as a third, even if it belongs to the same tournament as A.
    const auto same = std::ranges::find(matches, match_.matchId, &TournamentMatch::matchId);
    if (same != matches.end()) {
        *same = match_;
    } else {
        matches.push_back(match_);
    }
}

JSONObject WeekendTournamentRewardAction::getActionParams() const {
    // The gift is sent together with the tournament's id, and the processor's version is added to
    // these parameters.
    return BenefitProcessorVersions::appendGiftVersion(
        {{"gift", gift_}, {"tournamentId", tournamentId_}});
}

void WeekendTournamentRewardAction::updatePlayer(Player& player) {
    // Uses the action's own id and time, not the moment at which the update happens to run.
    TransactionBenefitProcessor::Instance().applyBenefit(id, player, gift_, actionTime);
}
