#pragma once

#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "tournament/weekend_tournament.h"

#include <map>
#include <optional>

class ILoadingTaskV2;
class LoadingRequirement;
class PlayerShort;

/// "/api/tournament/get-players/": new opponents, or the current records of known players.
namespace ApiTournament {

/// Exactly the request's four fields, always written.
struct ApiGetTournamentMatchesRequest {
    JSONObject toJSON() const;

    std::vector<std::string> playerIds;
    std::vector<std::string> ignoreIds;
    int neededPlayers = 0;
    bool matchWithNew = false;
};

/// New opponents, leaving out the friends. None when the call failed.
Task<std::optional<std::vector<Ref<PlayerShort>>>> getOpponents(std::vector<std::string> friendsIds,
                                                                int neededPlayers);
/// The records of those players. None when the call failed.
Task<std::optional<std::vector<Ref<PlayerShort>>>> getOpponents(std::vector<std::string> playerIds);
Task<std::optional<std::vector<Ref<PlayerShort>>>>
getResponse(ApiGetTournamentMatchesRequest request);

} // namespace ApiTournament

/// Finds a tournament's opponents and keeps their short records for this log-in. Callers queue a
/// request for a new match or for the one that the player record holds, and one load serves
/// every queued request; a request whose answer failed stays queued for the next load.
class TournamentMatchMakingManager : public Manager<TournamentMatchMakingManager> {
public:
    /// The device's list of the player's friends, who are never matched as opponents.
    static constexpr std::string_view FRIENDS_STORAGE_KEY = "in_game_friends_ids";

    struct RequestConfig {
        std::string tournamentId;
        bool matchWithNew = false;
        int neededMatches = 0;
    };

    /// Finished once the tournament has queued its requests at a log-in.
    static const LoadingRequirement& loadingRequirement();
    /// Forked by the log-in after the authentication: waits for the requests, then loads them.
    static Ref<ILoadingTaskV2> getLoadTournamentMatchesInBackgroundTask();

    void init() override {}

    /// Loaded matches were added, or one was unloaded.
    Subject<> onMatchesChanged;

    void requestNewMatchMaking(const Guid& tournamentId, int neededPlayers);
    void requestExistMatchMaking(const Guid& tournamentId);
    Task<void> loadMatchMakings();
    Task<std::vector<std::vector<Ref<PlayerShort>>>> loadExistMatchMaking();
    Task<std::vector<std::vector<Ref<PlayerShort>>>> loadNewMatchMaking();
    /// Loads the opponents of that tournament's loaded match again; nothing if none is loaded.
    Task<void> reloadMatchMaking(Guid tournamentId);
    void unloadMatchMaking(const Guid& tournamentId);
    void unloadMatchMaking(const TournamentMatch& match);

    bool isMatchLoaded(const Guid& tournamentId) const;
    /// The opponents of the first loaded match of that tournament, or none.
    std::optional<std::vector<std::string>> getPlayersIds(const Guid& tournamentId) const;
    Ref<PlayerShort> getMatchedPlayer(const std::string& fullId) const;
    /// An id that is cached already keeps its record.
    void fillMatchedPlayers(const std::vector<Ref<PlayerShort>>& players);
    static void saveTournamentMatch(const TournamentMatch& match);
    /// The player record's matches.
    static const std::vector<TournamentMatch>& tournamentMatches();

    const std::vector<RequestConfig>& requestedMatchMakings() const { return requested_; }
    const std::vector<TournamentMatch>& loadedMatchMakings() const { return loaded_; }
    bool isLoadingMatchMakings() const { return isLoading_; }

private:
    void removeRequest(const RequestConfig& request);

    std::vector<RequestConfig> requested_;
    std::vector<TournamentMatch> loaded_;
    std::map<std::string, Ref<PlayerShort>, std::less<>> matchedPlayers_;
    bool isLoading_ = false;
};
