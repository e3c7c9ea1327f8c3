/*
 * Connects the game's state to UWrenAnalytics. In init it hands over the starting level,
 * experience and balances and registers itself as the agent, through which appendAdditionalData is
 * called to add the current snapshot and the energy sums. The log methods turn enumerators into
 * their names and pass the rest on unchanged.
 */
#include "analytics/new_analytics_manager.h"

#include "analytics/analytics_game_state.h"
#include "framework/patterns/provided.h"
#include "platform/base/main_loop.h"

namespace {

JSONObject toJSON(const AnalyticsTaskCounts& counts) {
    return {{"merge", counts.merge},
            {"facelift", counts.facelift},
            {"zovorozevMerge", counts.zovorozevMerge},
            {"zovorozevFacelift", counts.zovorozevFacelift}};
}

} // namespace

void NewAnalyticsManager::init() {
    // The game state has to be provided before this runs, since it is read at once.
    const IAnalyticsGameState& game = Provided<IAnalyticsGameState>::get();
    UWrenAnalytics::subscribeToEvents({.userLevel = game.level(),
                                       .userXp = game.experience(),
                                       .softCurrency = game.coins(),
                                       .hardCurrency = game.crystals()});
    UWrenAnalytics::setAgent(static_cast<IWrenAnalyticsAgent*>(this));
    // Set last, so a waiting logAbCohort goes on only when the subscription and the agent are in
    // place.
    isInit_ = true;
}

void NewAnalyticsManager::appendAdditionalData(JSONObject& data) {
    const std::optional<AnalyticsGameSnapshot> state =
        Provided<IAnalyticsGameState>::get().snapshot();
    // Leaving before the exchanges below keeps the energy sums, so they go out with a later event
    // instead of being lost.
    if (!state) {
        // The managers are being loaded again.
        return;
    }
    // Each exchange reads a sum and sets it to zero in one step. Gains of 5 and 3 go out once as
    // 8, and the event after that carries 0 unless more was added.
    data.set("energy", state->energy)
        .set("max_energy", state->maxEnergy)
        .set("energy_earned_since_last_event", std::exchange(addedEnergy_, 0))
        .set("energy_spent_since_last_event", std::exchange(usedEnergy_, 0))
        .set("episode", state->episode)
        .set("zovorozev_episode", state->zovorozevEpisode)
        .set("zovorozev_currency", state->zovorozevCurrency)
        .set("inventory_slots", state->inventorySlots)
        .set("zones_unlocked", state->zonesUnlocked)
        .set("tasks_completed", toJSON(state->tasksCompleted))
        .set("tasks_unlocked", toJSON(state->tasksUnlocked));
}

void NewAnalyticsManager::logShopOpened(GameShopType type,
                                        const std::optional<std::string>& shopId) {
    UWrenAnalytics::logShopOpened(enumName(type), shopId);
}

// The strings are taken by value because the coroutine may be suspended long after the caller's
// own are gone.
Task<void> NewAnalyticsManager::logAbCohort(std::string experimentName, std::string cohort) {
    // The test asks for the instance afresh each time and captures nothing, and no member is used
    // after the wait.
    co_await waitUntil([] { return Instance().isInit(); });
    UWrenAnalytics::logAbCohort(experimentName, cohort);
}

void NewAnalyticsManager::logMissionStart(MissionType type,
                                          const std::optional<std::string>& category,
                                          const std::string& id) {
    UWrenAnalytics::logMissionStart(enumName(type), category, id);
}

void NewAnalyticsManager::logLevelStart(MissionType levelType, const std::string& levelsName,
                                        int level) {
    UWrenAnalytics::logLevelStart(enumName(levelType), levelsName, level);
}

void NewAnalyticsManager::logFeatureUnlock(FeatureType type, const std::string& featureId) {
    UWrenAnalytics::logFeatureUnlock(enumName(type), featureId);
}
