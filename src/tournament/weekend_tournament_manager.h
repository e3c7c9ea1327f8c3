#pragma once

#include "app/events/weekly_window.h"
#include "app/scenes/in_game_event_info.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "tournament/weekend_tournament.h"

#include <functional>
#include <optional>

class IPlayerShort;
class PlayerShort;

/// One row of the leaderboard: an opponent or the player.
struct TournamentPlayer {
    /// Ranked by points, the player above opponents of as many, opponents in slot order.
    static std::vector<TournamentPlayer> getPlayers(const std::vector<Ref<PlayerShort>>& opponents);

    bool isMainPlayer() const;

    Ref<IPlayerShort> player;
    int completedTasks = 0;
    /// From 1.
    int place = 0;
};

namespace TournamentPlayerExtensions {
/// The player's own row, or null.
const TournamentPlayer* getMainPlayer(const std::optional<std::vector<TournamentPlayer>>& players);
std::optional<TransactionBenefit> getGift(const TournamentPlayer& player);
} // namespace TournamentPlayerExtensions

/// Runs the weekend tournament: from Friday 07:00 for 65 hours the player earns a point a
/// tournament task and is ranked against 24 opponents. It prepares, matches, starts and finishes
/// each weekend's tournament, keeps the task's daily counters, simulates the opponents' points,
/// pays the place reward, and plans the reminders. All of its state is in the player record.
class WeekendTournamentManager : public Manager<WeekendTournamentManager> {
public:
    static constexpr int64_t LEADERBOARD_UPDATE_TIME = 10'800'000;
    static constexpr int MIN_LEVEL_FOR_TOURNAMENT = 3;
    static constexpr int OPPONENTS_COUNT = 24;
    static constexpr int TOP_PLAYERS_COUNT = 6;
    static constexpr const char* RC_TOURNAMENT_KEY = "weekendTournament";

    WeekendTournamentManager();

    /// Reads the tuning and queues the request for this weekend's opponents.
    void init() override;

    Subject<> signalOnTournamentStart;
    Subject<> signalOnTournamentFinished;

    const EventTimeSettings& timeSettings() const { return timeSettings_; }
    static const WeekendTournament& currentTournament();
    static bool isFeatureEnabled();
    bool isTournamentFinished() const { return currentTournament().isFinished; }
    bool isMatchLoaded() const;
    bool isTournamentMatched() const;
    bool isTournamentActive() const;
    BackendTime tournamentEndTime() const;
    bool isTournamentExpired() const;
    bool shouldUpdateLeaderboard() const;
    static InGameEventInfo eventInfo() { return {"WeekendTournament", "WeekendTournament"}; }

    bool isTimeForTournament();
    void prepareNewTournament();
    /// True when a tournament started now; otherwise it asks for the opponents, if need be.
    bool startNewTournamentIfCan();
    void startTournament(bool force);
    void finishTournament();
    /// For developers: a new tournament from now, with new opponents.
    Task<void> forceStartNewTournament();
    Task<void> reloadMatchMaking();

    // The board task's counters

    int getPlayerCompletedTasks() const { return currentTournament().completedTasks; }
    void completeTournamentTask(int points);
    void updateTournamentTask(Ref<TournamentTask> task);
    void setTaskRefreshed();
    void setVideoItemReceived();
    void refreshTodayTaskActionsIfCan();

    // Scores, ranking and rewards

    /// 24 curves: the first six ease in, the others are drawn.
    static std::vector<TournamentPlayerEase> getEasingForPlayerIndexes();
    float tournamentPassedFill() const;
    float randomValue() const;
    /// The points of the opponent in that slot, from 1.
    int getCompletedTasks(int playerIndex, const PlayerShort& player) const;
    /// Null while any opponent is not loaded. May move the opponents' points on.
    std::optional<std::vector<TournamentPlayer>> getTournamentPlayers();
    /// 0 without a leaderboard.
    int getPlace();
    /// None without points or without a leaderboard.
    std::optional<TransactionBenefit> getCurrentPlayerGift();
    /// Pays the place's reward, if one is due. Called once, before the finish.
    void giveRewardToPlayer();

    float paymentGroupMultiplier() const { return paymentGroupMultiplier_; }
    bool useRealScore() const { return useRealScore_; }

    static void saveWeekendTournament(const WeekendTournament& tournament);

private:
    void initRemoteConfigValues();
    void initPaymentGroupMultiplier();
    void scheduleReminders();
    /// Changes a copy of the tournament and queues its save at once.
    static void change(const std::function<void(WeekendTournament&)>& edit);

    EventTimeSettings timeSettings_;
    float paymentGroupMultiplier_ = 1;
    float baseMinutesPerTask_ = 60;
    float baseMinutesPerTaskBadPlayers_ = 140;
    float minutesPerTaskOffsetBadPlayers_ = 30;
    float randValueLowerBound_ = 0.9F;
    float randValueUpperBound_ = 1.1F;
    float positionOffsetMultiplier_ = 0.08F;
    int badOpponentsCount_ = 4;
    bool useRealScore_ = true;
    bool isForceStartExecuted_ = false;
};
