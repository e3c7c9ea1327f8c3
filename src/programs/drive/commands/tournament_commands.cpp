// The weekend tournament: its record, its opponents and the player's place.

#include "backend/player/player_short.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "tournament/tournament_match_making.h"
#include "tournament/tournament_task.h"
#include "tournament/weekend_tournament_manager.h"

namespace {

// Builds the state from the current record and from the opponents already in the match-making
// cache. The start, end and task keys are left out when there is nothing to put in them; the
// others are set in every case.
JSONObject tournament() {
    WeekendTournamentManager& manager = WeekendTournamentManager::Instance();
    const WeekendTournament& record = WeekendTournamentManager::currentTournament();
    const auto opponents =
        TournamentMatchMakingManager::Instance().getPlayersIds(record.id).value_or(
            std::vector<std::string>{});
    // Ranked from the cache, so that looking does not move the opponents' points on.
    std::vector<Ref<PlayerShort>> cached;
    for (const std::string& id : opponents) {
        // An opponent whose record is not cached is left out here, which makes the two counts
        // differ below.
        if (const Ref<PlayerShort> opponent =
                TournamentMatchMakingManager::Instance().getMatchedPlayer(id)) {
            cached.push_back(opponent);
        }
    }
    JSONArray points;
    int place = 0;
    // Ranks only a complete set: with three opponents and two of them cached, the ranking stays
    // empty and the place stays 0, since a partial list could give a wrong place.
    if (!opponents.empty() && cached.size() == opponents.size()) {
        for (const TournamentPlayer& entry : TournamentPlayer::getPlayers(cached)) {
            // The player's own entry is the text "me" and the others are task counts, so the array
            // also shows where the player stands among them.
            points.Add(entry.isMainPlayer()
                           ? JSONType("me")
                           : JSONType(static_cast<std::int64_t>(entry.completedTasks)));
            place = entry.isMainPlayer() ? entry.place : place;
        }
    }
    // The expiry is asked for only when a start time is set, so a record without one reports
    // false.
    JSONObject state{{"id", record.id.isEmpty() ? std::string() : record.id.toString()},
                     {"active", manager.isTournamentActive()},
                     {"expired", record.startTime.isTimeSet() && manager.isTournamentExpired()},
                     {"finished", record.isFinished},
                     {"points", record.completedTasks},
                     {"place", place},
                     {"opponents", opponents},
                     {"ranking", points},
                     {"simulated", !manager.useRealScore()},
                     {"refreshed", record.taskRefreshed},
                     {"videoItems", record.taskReceivedVideoItems}};
    if (record.startTime.isTimeSet()) {
        state.set("start", record.startTime.toDeviceDate().toString());
        state.set("end", manager.tournamentEndTime().toDeviceDate().toString());
    }
    // Gives only the first item of the saved task. Both checks are needed, because front() must
    // not be called on an empty list.
    if (record.savedTournamentTask && !record.savedTournamentTask->mergeItems().empty()) {
        state.set("task",
                  record.savedTournamentTask->mergeItems().front().mergeItemSerializationId);
    }
    return state;
}

/// Points as if that many tournament tasks were done.
void givenTournamentPoints(Driver& driver, const Phrase& phrase) {
    WeekendTournamentManager::Instance().completeTournamentTask(phrase.number(0));
    driver.runFrames();
}

/// As if the opponents' records had not come: the leaderboard then offers to load them again.
void givenOpponentsUnloaded(Driver& driver, const Phrase&) {
    TournamentMatchMakingManager::Instance().unloadMatchMaking(
        WeekendTournamentManager::currentTournament().id);
    driver.runFrames();
}

const Command GIVEN_POINTS{"given tournament points N", givenTournamentPoints};
const Command GIVEN_UNLOADED{"given tournament opponents unloaded", givenOpponentsUnloaded};
const StateKey TOURNAMENT{"tournament", tournament};

} // namespace
