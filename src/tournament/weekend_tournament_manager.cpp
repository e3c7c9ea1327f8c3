/*
 * Takes a tournament from a new saved record through a loaded match to its start, ranking, reward
 * and finish. Edits reach the player record as pending actions, and the id in that record ties it
 * to the match-making manager, so a new record also needs a new match request. Unless real scores
 * are used, opponents' points are not stored: they are worked out on demand from the saved start,
 * curves and last leaderboard update. The reward reads the ranking built from them, so it has to
 * be given before the finish unloads the match.
 */
#include "tournament/weekend_tournament_manager.h"

#include "analytics/analytics_manager.h"
#include "analytics/delta_dna_analytics.h"
#include "app/config/game_features.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/pending/record_change.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "backend/player/player_short.h"
#include "core/text/time_utils.h"
#include "core/util/u_random.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/payer_statistics.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "tournament/tournament_match_making.h"
#include "tournament/tournament_task.h"
#include "tournament/weekend_tournament_rewards.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace TimeUtilsMS;

// 65 hours in milliseconds, which runs from the constructor's Friday 07:00 to Monday 00:00.
constexpr int64_t DURATION = days(3) - hours(7);

TournamentMatchMakingManager& matchMaking() {
    return TournamentMatchMakingManager::Instance();
}

/// Rounds halves to the even neighbour.
int roundEven(float value) {
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4, where std::round would give 3
    // and 4.
    return static_cast<int>(std::nearbyint(value));
}

/// A two-key curve from (0, 0) to (1, 1) with those start and end tangents.
float hermite(float t, float start, float end) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (3 * t2 - 2 * t3) + start * (t3 - 2 * t2 + t) + end * (t3 - t2);
}

float curveValue(TournamentPlayerEase ease, float t) {
    constexpr float SLOW = 0.009044F;
    constexpr float STEEP = 2.685534F;
    switch (ease) {
    case TournamentPlayerEase::EaseIn:
        return hermite(t, SLOW, STEEP);
    case TournamentPlayerEase::EaseOut:
        return hermite(t, STEEP, SLOW);
    case TournamentPlayerEase::EaseInOut:
        return hermite(t, 0, 0);
    default:
        return t;
    }
}

float tuning(const char* key, float defaultValue) {
    return RemoteConfig::getFloat(WeekendTournamentManager::RC_TOURNAMENT_KEY, key, defaultValue);
}

} // namespace

// Rows

bool TournamentPlayer::isMainPlayer() const {
    return player && player->isMe;
}

// Slots count from 1 in the order of the list, because the slot picks an opponent's curve and
// pace. Places are not shared: with opponents on 12, 9 and 9 and the player on 9, the player is
// 2nd and the two tied opponents 3rd and 4th.
std::vector<TournamentPlayer>
TournamentPlayer::getPlayers(const std::vector<Ref<PlayerShort>>& opponents) {
    const WeekendTournamentManager& manager = WeekendTournamentManager::Instance();
    std::vector<TournamentPlayer> players;
    for (int slot = 1; slot <= static_cast<int>(opponents.size()); ++slot) {
        const Ref<PlayerShort>& opponent = opponents[slot - 1];
        players.push_back({opponent, manager.getCompletedTasks(slot, *opponent)});
    }
    players.push_back({Api::Instance().currentPlayer(),
                       WeekendTournamentManager::currentTournament().completedTasks});
    std::ranges::stable_sort(players, [](const TournamentPlayer& a, const TournamentPlayer& b) {
        if (a.completedTasks != b.completedTasks) {
            return a.completedTasks > b.completedTasks;
        }
        return a.isMainPlayer() && !b.isMainPlayer();
    });
    for (int place = 1; place <= static_cast<int>(players.size()); ++place) {
        players[place - 1].place = place;
    }
    return players;
}

// The result points into the caller's vector, so the vector must be kept in a variable for as long
// as the row is used.
const TournamentPlayer* TournamentPlayerExtensions::getMainPlayer(
    const std::optional<std::vector<TournamentPlayer>>& players) {
    if (!players) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(*players, &TournamentPlayer::isMainPlayer);
    return found == players->end() ? nullptr : &*found;
}

std::optional<TransactionBenefit>
TournamentPlayerExtensions::getGift(const TournamentPlayer& player) {
    return WeekendTournamentRewards::getGiftByPlace(player.place);
}

// The manager

WeekendTournamentManager::WeekendTournamentManager()
    : timeSettings_(EventStartTime(DayOfWeek::Friday, 7, 0), DURATION) {}

// Refers to the record inside the current player, so a player with a weekendTournament must exist
// before any call.
const WeekendTournament& WeekendTournamentManager::currentTournament() {
    return *Api::Instance().currentPlayer()->ongoingEvents.weekendTournament;
}

bool WeekendTournamentManager::isFeatureEnabled() {
    return GameFeatures::weekendTournamentFeature();
}

// Tuning is read even when the feature is off. A started, unfinished tournament gets its existing
// match requested again, even after its window has closed, so that it can still be ranked.
// Otherwise, inside the window, a fresh record replaces the old one. The requests are only queued
// here; startNewTournamentIfCan loads them.
void WeekendTournamentManager::init() {
    initRemoteConfigValues();
    if (!isFeatureEnabled()) {
        return;
    }
    useRealScore_ = !RemoteConfig::getBool(RC_TOURNAMENT_KEY, "disableRealScore");
    const WeekendTournament& tournament = currentTournament();
    if (!tournament.isFinished && isTournamentMatched()) {
        matchMaking().requestExistMatchMaking(tournament.id);
        return;
    }
    if (isTimeForTournament()) {
        prepareNewTournament();
        matchMaking().requestNewMatchMaking(currentTournament().id, OPPONENTS_COUNT);
    }
}

void WeekendTournamentManager::initRemoteConfigValues() {
    initPaymentGroupMultiplier();
    baseMinutesPerTask_ = tuning("baseMinutesPerTask", 60);
    baseMinutesPerTaskBadPlayers_ = tuning("baseMinutesPerTaskBadPlayers", 140);
    minutesPerTaskOffsetBadPlayers_ = tuning("minutesPerTaskOffsetBadPlayers", 30);
    randValueLowerBound_ = tuning("randValueLowerBound", 0.9F);
    randValueUpperBound_ = tuning("randValueUpperBound", 1.1F);
    positionOffsetMultiplier_ = tuning("positionOffsetMultiplier", 0.08F);
    badOpponentsCount_ = RemoteConfig::getInt(RC_TOURNAMENT_KEY, "badOpponentsCount", 4);
}

// Picks the first group whose bound holds the total; group 0 needs an exact match. With the
// defaults a total of 0 gives 1.0, 7 falls in group 2 and gives 1.2, and 11 gives 1.3. The factor
// raises the simulated opponents' targets, not the player's points.
void WeekendTournamentManager::initPaymentGroupMultiplier() {
    const int total = PayerStatistics::getTotalCheck();
    const auto check = [](int group, int defaultValue) {
        return RemoteConfig::getInt(RC_TOURNAMENT_KEY, fmt::format("group.{0}.check", group),
                                    defaultValue);
    };
    int group = 3;
    if (total == check(0, 0)) {
        group = 0;
    } else if (total <= check(1, 5)) {
        group = 1;
    } else if (total <= check(2, 10)) {
        group = 2;
    }
    const float defaults[] = {1.0F, 1.1F, 1.2F, 1.3F};
    paymentGroupMultiplier_ = RemoteConfig::getFloat(
        RC_TOURNAMENT_KEY, fmt::format("group.{0}.multiplier", group), defaults[group]);
}

bool WeekendTournamentManager::isMatchLoaded() const {
    return matchMaking().isMatchLoaded(currentTournament().id);
}

// startTournament sets both fields in one edit, so this is true once the tournament has started,
// not merely when opponents have been found.
bool WeekendTournamentManager::isTournamentMatched() const {
    const WeekendTournament& tournament = currentTournament();
    return tournament.isMatchingDone && tournament.startTime.isTimeSet();
}

// Expiry is not part of this: a tournament past its end stays active until finishTournament, and
// isTournamentExpired has to be asked separately.
bool WeekendTournamentManager::isTournamentActive() const {
    return !isTournamentFinished() && isMatchLoaded() && isTournamentMatched() &&
           isFeatureEnabled();
}

BackendTime WeekendTournamentManager::tournamentEndTime() const {
    return timeSettings_.getEndTime(currentTournament().startTime);
}

bool WeekendTournamentManager::isTournamentExpired() const {
    return tournamentEndTime() < BackendTime::Now();
}

bool WeekendTournamentManager::shouldUpdateLeaderboard() const {
    return BackendTime::Now().timeSince(currentTournament().lastLeaderboardUpdate) >
           LEADERBOARD_UPDATE_TIME;
}

// More than a query: outside the window it also plans the reminders for the next one. With the
// feature off or below the minimum level it returns before that, so nothing is planned.
bool WeekendTournamentManager::isTimeForTournament() {
    if (!isFeatureEnabled() || LevelManager::currentLevel() < MIN_LEVEL_FOR_TOURNAMENT) {
        return false;
    }
    if (timeSettings_.isTimeForEvent(BackendTime::Now())) {
        return true;
    }
    scheduleReminders();
    return false;
}

void WeekendTournamentManager::scheduleReminders() {
    if (!BackendTime::isTimeValid()) {
        return;
    }
    // The first opening after now: on a Friday morning that is the same day's.
    const BackendTime start = timeSettings_.getNextStartTime(BackendTime::Now());
    PushNotificationsManager::scheduleWeekendTournamentStartNotification(start);
    PushNotificationsManager::scheduleWeekendTournamentRemindNotification(start);
    PushNotificationsManager::scheduleWeekendTournamentFinishNotification(
        timeSettings_.getEndTime(start));
}

// Replaces the whole record, so points, flags and times fall back to their defaults. The curves
// are drawn once and saved with it, which keeps each opponent's progress consistent between
// sessions. Request a match for the new id afterwards.
void WeekendTournamentManager::prepareNewTournament() {
    WeekendTournament tournament;
    tournament.id = Guid::random();
    tournament.playerEasings = getEasingForPlayerIndexes();
    saveWeekendTournament(tournament);
}

// Ask this only while no tournament is running, since a loaded match is started without a look at
// isMatchingDone.
bool WeekendTournamentManager::startNewTournamentIfCan() {
    if (!isTimeForTournament()) {
        return false;
    }
    if (isMatchLoaded()) {
        startTournament(false);
        return true;
    }
    // A finished record cannot be started again, so it is replaced under a new id. An unfinished
    // one keeps its id and its queued request.
    if (isTournamentFinished()) {
        prepareNewTournament();
        matchMaking().requestNewMatchMaking(currentTournament().id, OPPONENTS_COUNT);
    }
    // The load is not awaited. This call returns false, and a later one starts the tournament once
    // the match is there.
    Log::guard([] { matchMaking().loadMatchMakings(); });
    return false;
}

void WeekendTournamentManager::startTournament(bool force) {
    if (!isMatchLoaded()) {
        Log::warning("[WeekendTournamentManager] Can't start new tournament: matches not loaded");
        return;
    }
    const BackendTime now = BackendTime::Now();
    // A normal start is dated to the opening of the window, not to the moment of joining. Someone
    // who joins on Saturday at 07:00 is 24 hours in, so the first ranking moves the update time on
    // and the fill jumps from 0.05 to about 0.40.
    const BackendTime start = force ? now : timeSettings_.getStartTime(now);
    change([&](WeekendTournament& tournament) {
        tournament.isMatchingDone = true;
        tournament.startTime = BackendTime::createFromBackendTime(start.asBackendTime());
        tournament.lastLeaderboardUpdate = tournament.startTime;
        tournament.lastTaskActionTime = now;
    });
    if (AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().logInGameEventStart(eventInfo());
    }
    // Emitted after the edit, so that listeners are told only once the start has been queued for
    // saving.
    signalOnTournamentStart.emit();
}

// Repeated calls do nothing after the first. The id is copied before the edit, so the match
// unloaded is the one that belonged to this tournament.
void WeekendTournamentManager::finishTournament() {
    if (currentTournament().isFinished) {
        return;
    }
    const Guid id = currentTournament().id;
    change([](WeekendTournament& tournament) {
        tournament.isFinished = true;
        tournament.savedTournamentTask = nullptr;
    });
    matchMaking().unloadMatchMaking(id);
    signalOnTournamentFinished.emit();
}

Task<void> WeekendTournamentManager::forceStartNewTournament() {
    if (isForceStartExecuted_) {
        co_return;
    }
    // Keeps a second call from replacing the record while the first is suspended in the load
    // below.
    isForceStartExecuted_ = true;
    finishTournament();
    prepareNewTournament();
    matchMaking().requestNewMatchMaking(currentTournament().id, OPPONENTS_COUNT);
    co_await matchMaking().loadMatchMakings();
    if (isMatchLoaded()) {
        startTournament(true);
    }
    isForceStartExecuted_ = false;
}

Task<void> WeekendTournamentManager::reloadMatchMaking() {
    // A copy, so that the same match is meant after a suspension, whatever happens to the record
    // meanwhile.
    const Guid id = currentTournament().id;
    if (matchMaking().isMatchLoaded(id)) {
        co_await matchMaking().reloadMatchMaking(id);
        co_return;
    }
    // A match that did not load at all is asked for again, or the leaderboard's refresh would
    // change nothing until the next log-in.
    if (!isTournamentFinished() && isTournamentMatched()) {
        matchMaking().requestExistMatchMaking(id);
        co_await matchMaking().loadMatchMakings();
    }
}

// The board task's counters

void WeekendTournamentManager::completeTournamentTask(int points) {
    // Adding the points and clearing the task in one edit means no saved record can hold both the
    // points and the task that earned them.
    change([&](WeekendTournament& tournament) {
        tournament.completedTasks += points;
        tournament.savedTournamentTask = nullptr;
    });
}

void WeekendTournamentManager::updateTournamentTask(Ref<TournamentTask> task) {
    change(
        [&](WeekendTournament& tournament) { tournament.savedTournamentTask = std::move(task); });
}

void WeekendTournamentManager::setTaskRefreshed() {
    change([](WeekendTournament& tournament) {
        ++tournament.taskRefreshed;
        tournament.lastTaskActionTime = BackendTime::Now();
    });
}

void WeekendTournamentManager::setVideoItemReceived() {
    change([](WeekendTournament& tournament) {
        ++tournament.taskReceivedVideoItems;
        tournament.lastTaskActionTime = BackendTime::Now();
    });
}

// Clears the daily counters on the first call of a new device day. The time of the last action is
// left alone, so later calls that day get past the date check and stop at the zero counters
// instead of saving again.
void WeekendTournamentManager::refreshTodayTaskActionsIfCan() {
    const WeekendTournament& tournament = currentTournament();
    if (tournament.id.isEmpty() ||
        BackendTime::isSameDeviceDay(tournament.lastTaskActionTime, BackendTime::Now())) {
        return;
    }
    if (tournament.taskReceivedVideoItems == 0 && tournament.taskRefreshed == 0) {
        return;
    }
    change([](WeekendTournament& today) {
        today.taskReceivedVideoItems = 0;
        today.taskRefreshed = 0;
    });
}

void WeekendTournamentManager::change(const std::function<void(WeekendTournament&)>& edit) {
    changeRecord<UpdateWeekendTournamentAction>(currentTournament(),
                                                PendingActionMode::SaveImmediately, edit);
}

// Sends the given tournament as a whole, where change starts from the current one.
void WeekendTournamentManager::saveWeekendTournament(const WeekendTournament& tournament) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateWeekendTournamentAction>(tournament),
                                            PendingActionMode::SaveImmediately);
}

// Scores and ranking

std::vector<TournamentPlayerEase> WeekendTournamentManager::getEasingForPlayerIndexes() {
    constexpr TournamentPlayerEase ALL[] = {
        TournamentPlayerEase::Linear, TournamentPlayerEase::EaseIn, TournamentPlayerEase::EaseOut,
        TournamentPlayerEase::EaseInOut};
    Random random = URandom::newGenerator();
    // The first six slots also have the fastest pace, so with EaseIn the strongest opponents stay
    // low for long and climb towards the end.
    std::vector<TournamentPlayerEase> easings(TOP_PLAYERS_COUNT, TournamentPlayerEase::EaseIn);
    while (static_cast<int>(easings.size()) < OPPONENTS_COUNT) {
        // The bound 4 is the length of ALL; change the two together.
        easings.push_back(ALL[random.range(0, 4)]);
    }
    return easings;
}

// Measured up to the last leaderboard update, not to now, so points stand still between updates.
// It begins at 0.05, is 0.525 halfway, and jumps to 1 on expiry so that final scores are complete.
float WeekendTournamentManager::tournamentPassedFill() const {
    if (isTournamentExpired()) {
        return 1;
    }
    const WeekendTournament& tournament = currentTournament();
    const auto passed =
        static_cast<float>(tournament.lastLeaderboardUpdate.timeSince(tournament.startTime));
    return std::clamp(passed / static_cast<float>(DURATION) * 0.95F + 0.05F, 0.05F, 1.0F);
}

// One factor for all slots, unchanged for the whole tournament. Another seed or generator would
// shift the scores of a running one.
float WeekendTournamentManager::randomValue() const {
    // A generator of its own, seeded by the start, gives every device the same factor.
    const auto seed =
        static_cast<int32_t>(static_cast<uint32_t>(currentTournament().startTime.asBackendTime()));
    Random random(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    return random.range(randValueLowerBound_, randValueUpperBound_);
}

// Divides the window's 3900 minutes by the slot's pace to get a final target, then takes the
// curve's share of it. With default tuning, a random factor of 1 and multiplier 1, slot 1 needs 60
// minutes a task and ends on 65; slot 20 needs 60 * 2.52 and ends on 26. At a fill of 0.525, slot
// 1 on EaseIn shows 12.
int WeekendTournamentManager::getCompletedTasks(int playerIndex, const PlayerShort& player) const {
    if (useRealScore_) {
        return player.score;
    }
    const float minutesPerTask =
        playerIndex <= OPPONENTS_COUNT - badOpponentsCount_
            ? baseMinutesPerTask_
            : baseMinutesPerTaskBadPlayers_ +
                  minutesPerTaskOffsetBadPlayers_ *
                      static_cast<float>(playerIndex + badOpponentsCount_ - 25);
    const auto windowMinutes = static_cast<float>(DURATION / minutes(1));
    const float slotFactor =
        (positionOffsetMultiplier_ * static_cast<float>(playerIndex - 1) + 1) * randomValue();
    const int target =
        roundEven(windowMinutes / (minutesPerTask * slotFactor) * paymentGroupMultiplier_);
    const std::vector<TournamentPlayerEase>& easings = currentTournament().playerEasings;
    // A slot without a curve counts as a straight line.
    const TournamentPlayerEase ease = playerIndex - 1 < static_cast<int>(easings.size())
                                          ? easings[playerIndex - 1]
                                          : TournamentPlayerEase::Linear;
    return roundEven(curveValue(ease, tournamentPassedFill()) * static_cast<float>(target));
}

std::optional<std::vector<TournamentPlayer>> WeekendTournamentManager::getTournamentPlayers() {
    // Must come before the ranking, which derives the points from this time. It saves at most once
    // in three hours, however often the leaderboard is asked for.
    if (shouldUpdateLeaderboard()) {
        change([](WeekendTournament& tournament) {
            tournament.lastLeaderboardUpdate = BackendTime::Now();
        });
    }
    const auto ids = matchMaking().getPlayersIds(currentTournament().id);
    if (!ids) {
        return std::nullopt;
    }
    std::vector<Ref<PlayerShort>> opponents;
    for (const std::string& id : *ids) {
        const Ref<PlayerShort> opponent = matchMaking().getMatchedPlayer(id);
        // Leaving out a missing opponent would move the later ones to other slots and so change
        // their points, hence no leaderboard at all.
        if (!opponent) {
            return std::nullopt;
        }
        opponents.push_back(opponent);
    }
    return TournamentPlayer::getPlayers(opponents);
}

int WeekendTournamentManager::getPlace() {
    const auto players = getTournamentPlayers();
    const TournamentPlayer* me = TournamentPlayerExtensions::getMainPlayer(players);
    return me ? me->place : 0;
}

std::optional<TransactionBenefit> WeekendTournamentManager::getCurrentPlayerGift() {
    // A place alone earns nothing: without a point there is no gift, although each place from 1 on
    // has a reward.
    if (currentTournament().completedTasks <= 0) {
        return std::nullopt;
    }
    const auto players = getTournamentPlayers();
    const TournamentPlayer* me = TournamentPlayerExtensions::getMainPlayer(players);
    return me ? TournamentPlayerExtensions::getGift(*me) : std::nullopt;
}

// Rewards

void WeekendTournamentManager::giveRewardToPlayer() {
    const std::optional<TransactionBenefit> gift = getCurrentPlayerGift();
    if (!gift) {
        return;
    }
    const int place = getPlace();
    // Only the analytics depend on the place; the gift was already found and is queued below
    // either way.
    if (place > 0) {
        if (const auto name = WeekendTournamentRewards::getGiftIdByPlace(place)) {
            DeltaDnaAnalytics::logEvent(
                "tournament_rewards",
                {{"final_rank", place}, {"reward_quantity", 1}, {"reward_name", *name}},
                eventInfo());
        }
        StatisticsParameters end{{"final_rank", place},
                                 {"final_score", currentTournament().completedTasks}};
        if (AnalyticsManager::hasInstance()) {
            AnalyticsManager::Instance().addBasicTotals(end);
        }
        end.setInt("total_real_currency_spent", PayerStatistics::getTotalCheck());
        DeltaDnaAnalytics::logEvent("tournament_end", end, eventInfo());
    }
    // Carries the gift with the tournament's id. It does not mark the tournament finished, so
    // finishTournament has to follow.
    ApiPendingActions::Instance().addAction(
        makeRef<WeekendTournamentRewardAction>(*gift, currentTournament().id),
        PendingActionMode::SaveImmediately);
    TransactionBenefitProcessor::Instance().logBenefitToAnalytics(
        GameEconomyAnalyticsType::Standalone, *gift, RefererCategory::WeekendTournament,
        eventInfo(), std::string(), GameEconomyType::Earned);
}
