#pragma once

#include "backend/pending/pending_action.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/time/backend_time.h"
#include "platform/base/guid.h"

#include <string>
#include <vector>

class TournamentTask;

/// The curve along which a simulated opponent reaches its points over the weekend.
enum class TournamentPlayerEase { Linear = 1, EaseIn = 2, EaseOut = 3, EaseInOut = 4 };

/// The current or the last weekend's tournament, "weekendTournament" of the events' record. It is
/// always saved whole.
struct WeekendTournament {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// Empty until a tournament is prepared; the opponents' match is kept under it.
    Guid id;
    bool isMatchingDone = false;
    /// The opening of the weekly window; unset until the tournament starts.
    BackendTime startTime;
    /// When the opponents' simulated points last moved.
    BackendTime lastLeaderboardUpdate;
    bool isFinished = false;
    /// One curve for each opponent's slot.
    std::vector<TournamentPlayerEase> playerEasings;
    /// The player's points.
    int completedTasks = 0;
    /// The task now offered, or none.
    Ref<TournamentTask> savedTournamentTask;
    /// Refreshes and items for a video used on the device day of `lastTaskActionTime`.
    int taskRefreshed = 0;
    int taskReceivedVideoItems = 0;
    BackendTime lastTaskActionTime;
};

/// The opponents found for one tournament, kept in "tournamentMatches" of the events' record so
/// that the same players come back on every start.
struct TournamentMatch {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// The tournament's id as text.
    std::string tournamentId;
    Guid matchId;
    /// The opponents' full ids, in the order the backend gave them.
    std::vector<std::string> playerIds;
};

/// Saves the whole tournament record; a newer save drops every older one still queued.
class UpdateWeekendTournamentAction final : public RecordSaveAction {
public:
    explicit UpdateWeekendTournamentAction(WeekendTournament tournament)
        : RecordSaveAction("gameEvents.weekend-tournament.update", "weekendTournament",
                           tournament.toJSON()),
          tournament_(std::move(tournament)) {}

    void updatePlayer(Player& player) override;

private:
    WeekendTournament tournament_;
};

/// Adds a new match, or replaces the stored one of the same match id.
class UpdateTournamentMatchAction final : public PendingAction {
public:
    explicit UpdateTournamentMatchAction(TournamentMatch match) : match_(std::move(match)) {}

    std::string_view actionId() const override { return "gameEvents.tournament-match.update"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(Player& player) override;

private:
    TournamentMatch match_;
};

/// Pays the reward of the player's final place, once for each tournament.
class WeekendTournamentRewardAction final : public PendingAction {
public:
    WeekendTournamentRewardAction(TransactionBenefit gift, Guid tournamentId)
        : gift_(std::move(gift)), tournamentId_(tournamentId) {}

    std::string_view actionId() const override { return "economics.weekend-tournament.get-reward"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(Player& player) override;

private:
    TransactionBenefit gift_;
    Guid tournamentId_;
};
