/*
 * Starts the first daily tutorial due at the current level as a map route, or lets the routes
 * continue at once when none is due.
 */
#include "tutorials/map/choose_level_tutorials.h"

#include "app/config/game_story.h"
#include "economy/experience/experience_manager.h"
#include "tutorials/map/daily_bonus_tutorial.h"

namespace ChooseLevelTutorials {
namespace {

std::optional<ChooseTutorialRunner> getNextTutorial() {
    const ChooseTutorialRunner tutorials[] = {
        Tutorial_DailyBonus::onBeforeLevel(GameStory::Tutorial_DailyBonus),
        // TODO(avatar): Tutorial_PlayerAvatar
        // TODO(friends): Tutorial_Friends
        // TODO(events): Tutorial_RavavizoVido, Tutorial_ZodidavidIveda
    };
    for (const ChooseTutorialRunner& tutorial : tutorials) {
        if (tutorial.isTimeForTutorial(LevelManager::currentLevel())) {
            // Returned as a copy, because the array ends with this function. Array order is
            // priority.
            return tutorial;
        }
    }
    return std::nullopt;
}

// The stored callback is swapped for null before it runs, so even a call made from within it
// cannot continue the routes twice.
CallbackVoid ensureOnlyOnce(CallbackVoid callback) {
    return [callback]() mutable { std::exchange(callback, nullptr)(); };
}

} // namespace

void miniRoute(GameScene& scene, MiniRouteParams&, CallbackVoid callback) {
    if (const std::optional<ChooseTutorialRunner> tutorial = getNextTutorial()) {
        tutorial->startTutorial(scene, ensureOnlyOnce(std::move(callback)));
    } else {
        callback();
    }
}

} // namespace ChooseLevelTutorials
