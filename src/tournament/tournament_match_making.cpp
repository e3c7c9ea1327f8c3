/*
 * Queues match requests, turns them into opponent lists through the backend, and caches the
 * players' records by full id. A load first serves requests for matches saved in the player
 * record, then those for new matches, which it also saves. Each served request moves from
 * `requested_` to a match in `loaded_`; the others stay queued. The records enter
 * `matchedPlayers_` after both passes, and then listeners are told. Since the passes suspend at
 * each backend call, `isLoading_` keeps two loads from overlapping.
 */
#include "tournament/tournament_match_making.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "backend/player/player_short.h"
#include "backend/transport/api_v2.h"
#include "core/loading/loading_task_v2.h"
#include "core/storage/secured_key_value.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"

#include <algorithm>

namespace ApiTournament {

namespace {
using Opponents = std::optional<std::vector<Ref<PlayerShort>>>;
} // namespace

JSONObject ApiGetTournamentMatchesRequest::toJSON() const {
    return {{"playerIds", playerIds},
            {"ignoreIds", ignoreIds},
            {"neededPlayers", neededPlayers},
            {"matchWithNew", matchWithNew}};
}

Task<Opponents> getOpponents(std::vector<std::string> friendsIds, int neededPlayers) {
    return getResponse(
        {.ignoreIds = std::move(friendsIds), .neededPlayers = neededPlayers, .matchWithNew = true});
}

// Leaves `matchWithNew` false, `neededPlayers` 0 and `ignoreIds` empty, so the ids alone say whose
// records are wanted.
Task<Opponents> getOpponents(std::vector<std::string> playerIds) {
    return getResponse({.playerIds = std::move(playerIds)});
}

Task<Opponents> getResponse(ApiGetTournamentMatchesRequest request) {
    const BackendResponse response =
        co_await ApiV2::Instance().makeRequest("/api/tournament/get-players/", request.toJSON());
    const std::optional<JSONArray> list = response.data.getArray("opponentsList");
    Log::info("[ApiTournament] Response from backend. Players count: {}",
              list ? std::to_string(list->Count()) : std::string());
    // A failed call gives no list at all, which callers must tell apart from an answer with no
    // players: the former leaves the request queued.
    if (!response.success) {
        co_return std::nullopt;
    }
    co_return JSONArray::read<PlayerShort>(list);
}

} // namespace ApiTournament

namespace {

using OpponentLists = std::vector<std::vector<Ref<PlayerShort>>>;

std::vector<std::string> fullIdsOf(const std::vector<Ref<PlayerShort>>& players) {
    std::vector<std::string> ids;
    for (const Ref<PlayerShort>& player : players) {
        ids.push_back(player->fullId);
    }
    return ids;
}

/// Clears the loading flag however the load ends.
struct LoadingFlag {
    explicit LoadingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadingFlag() { flag_ = false; }
    // A copy would clear the flag when it is destroyed, while the load is still running.
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    bool& flag_;
};

} // namespace

const LoadingRequirement& TournamentMatchMakingManager::loadingRequirement() {
    static const LoadingRequirement requirement("MatchMakingLoading");
    return requirement;
}

Ref<ILoadingTaskV2> TournamentMatchMakingManager::getLoadTournamentMatchesInBackgroundTask() {
    using namespace LoadingTaskV2;
    // The instance is looked up when the step runs, not when the task is built.
    const auto load = [] { return Instance().loadMatchMakings(); };
    return forkTask(
        create("WaitMatchRequests",
               LoadingTasks{waitFor(loadingRequirement()), create("LoadTournamentMatches", load)}));
}

// Needs a current player. The reference points into that player's record, so do not hold it across
// a `co_await`.
const std::vector<TournamentMatch>& TournamentMatchMakingManager::tournamentMatches() {
    return *Api::Instance().currentPlayer()->ongoingEvents.tournamentMatches;
}

void TournamentMatchMakingManager::requestNewMatchMaking(const Guid& tournamentId,
                                                         int neededPlayers) {
    requested_.push_back({tournamentId.toString(), true, neededPlayers});
}

void TournamentMatchMakingManager::requestExistMatchMaking(const Guid& tournamentId) {
    // The count stays 0 because this kind of request takes its players from the saved match and
    // never reads it.
    requested_.push_back({tournamentId.toString(), false, 0});
}

// Compares the tournament and the kind but not the count, and erases one entry, so a request that
// was queued twice needs two removals.
void TournamentMatchMakingManager::removeRequest(const RequestConfig& request) {
    const auto found = std::ranges::find_if(requested_, [&](const RequestConfig& queued) {
        return queued.tournamentId == request.tournamentId &&
               queued.matchWithNew == request.matchWithNew;
    });
    if (found != requested_.end()) {
        requested_.erase(found);
    }
}

Task<void> TournamentMatchMakingManager::loadMatchMakings() {
    // A second caller waits here until the running load ends, then serves whatever is still
    // queued, including requests added in the meantime.
    while (isLoading_) {
        co_await nextFrame();
    }
    OpponentLists lists;
    {
        // The inner scope ends before the cache is filled and the signal is sent, so listeners
        // already see `isLoadingMatchMakings` as false and may start another load.
        const LoadingFlag loading(isLoading_);
        lists = co_await loadExistMatchMaking();
        OpponentLists added = co_await loadNewMatchMaking();
        std::ranges::move(added, std::back_inserter(lists));
    }
    for (const auto& players : lists) {
        fillMatchedPlayers(players);
    }
    // There is one list for each served request, so a load that served none stays silent, and one
    // that served three signals once.
    if (!lists.empty()) {
        onMatchesChanged.emit();
    }
}

Task<OpponentLists> TournamentMatchMakingManager::loadExistMatchMaking() {
    // Works on a copy, because `removeRequest` erases from `requested_` inside the loop and
    // callers may queue more during a `co_await`.
    std::vector<RequestConfig> requests;
    std::ranges::copy_if(requested_, std::back_inserter(requests),
                         [](const RequestConfig& request) { return !request.matchWithNew; });
    OpponentLists result;
    for (const RequestConfig& request : requests) {
        const auto& matches = tournamentMatches();
        const auto match =
            std::ranges::find(matches, request.tournamentId, &TournamentMatch::tournamentId);
        // With no saved match there is nobody to ask for; the request stays queued for a later
        // load.
        if (match == matches.end()) {
            continue;
        }
        // Copied before the `co_await`, since the player record's list may change while the answer
        // is on its way.
        const TournamentMatch saved = *match;
        auto players = co_await ApiTournament::getOpponents(saved.playerIds);
        if (!players) {
            continue;
        }
        result.push_back(std::move(*players));
        removeRequest(request);
        loaded_.push_back(saved);
    }
    co_return result;
}

Task<OpponentLists> TournamentMatchMakingManager::loadNewMatchMaking() {
    std::vector<RequestConfig> requests;
    std::ranges::copy_if(requested_, std::back_inserter(requests),
                         [](const RequestConfig& request) { return request.matchWithNew; });
    OpponentLists result;
    // Leaves early so that the friends list is not read from storage for nothing.
    if (requests.empty()) {
        co_return result;
    }
    const std::vector<std::string> friends =
        SecuredKeyValue::readArray<std::string>(FRIENDS_STORAGE_KEY);
    for (const RequestConfig& request : requests) {
        auto players = co_await ApiTournament::getOpponents(friends, request.neededMatches);
        if (!Api::Instance().currentPlayer()) {
            // A log-in began while the opponents were on their way: its own loading asks anew.
            co_return result;
        }
        // Only a full set makes a match: if 10 are needed and 9 come, nothing is saved and the
        // request stays queued.
        if (!players || static_cast<int>(players->size()) != request.neededMatches) {
            continue;
        }
        // The ids must be taken before the next line moves the players out.
        TournamentMatch match{request.tournamentId, Guid::random(), fullIdsOf(*players)};
        result.push_back(std::move(*players));
        removeRequest(request);
        loaded_.push_back(match);
        saveTournamentMatch(match);
    }
    co_return result;
}

// Unloading has to come first: it erases the cached records, and `fillMatchedPlayers` would
// otherwise keep the old ones. The opponents are then looked up through the match in the player
// record. If that call fails, the match stays unloaded with its request queued.
Task<void> TournamentMatchMakingManager::reloadMatchMaking(Guid tournamentId) {
    if (!isMatchLoaded(tournamentId)) {
        co_return;
    }
    unloadMatchMaking(tournamentId);
    requestExistMatchMaking(tournamentId);
    co_await loadMatchMakings();
}

void TournamentMatchMakingManager::unloadMatchMaking(const Guid& tournamentId) {
    const auto match =
        std::ranges::find(loaded_, tournamentId.toString(), &TournamentMatch::tournamentId);
    if (match != loaded_.end()) {
        // Passes a copy, because the overload erases this very element from `loaded_`.
        unloadMatchMaking(TournamentMatch(*match));
    }
}

void TournamentMatchMakingManager::unloadMatchMaking(const TournamentMatch& match) {
    for (const std::string& id : match.playerIds) {
        matchedPlayers_.erase(id);
    }
    // Searches by match id, so another match of the same tournament stays loaded. The signal below
    // is sent even if the match was not in the list.
    const auto loaded = std::ranges::find(loaded_, match.matchId, &TournamentMatch::matchId);
    if (loaded != loaded_.end()) {
        loaded_.erase(loaded);
    }
    onMatchesChanged.emit();
}

// A loaded match without players still counts, because the test is for a value and not for a
// non-empty list.
bool TournamentMatchMakingManager::isMatchLoaded(const Guid& tournamentId) const {
    return getPlayersIds(tournamentId).has_value();
}

std::optional<std::vector<std::string>>
TournamentMatchMakingManager::getPlayersIds(const Guid& tournamentId) const {
    const auto match =
        std::ranges::find(loaded_, tournamentId.toString(), &TournamentMatch::tournamentId);
    if (match == loaded_.end()) {
        return std::nullopt;
    }
    return match->playerIds;
}

Ref<PlayerShort> TournamentMatchMakingManager::getMatchedPlayer(const std::string& fullId) const {
    const auto found = matchedPlayers_.find(fullId);
    return found == matchedPlayers_.end() ? nullptr : found->second;
}

void TournamentMatchMakingManager::fillMatchedPlayers(
    const std::vector<Ref<PlayerShort>>& players) {
    for (const Ref<PlayerShort>& player : players) {
        if (player) {
            // Saved matches are filled before new ones, so a player who is in both keeps the
            // record from the saved match.
            matchedPlayers_.try_emplace(player->fullId, player);
        }
    }
}

// Hands the match to the pending actions without awaiting them, so the load does not wait for the
// update to be delivered.
void TournamentMatchMakingManager::saveTournamentMatch(const TournamentMatch& match) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateTournamentMatchAction>(match),
                                            PendingActionMode::SaveImmediately);
}
