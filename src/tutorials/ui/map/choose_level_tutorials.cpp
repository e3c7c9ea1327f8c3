/*
 * Picks at most one map tutorial and runs it as a step of the map's start routes, or starts one
 * directly after a level-up. miniRoute reports back through its callback in both cases: at once if
 * no tutorial is due, otherwise when the tutorial ends.
 */
#include "tutorials/ui/map/choose_level_tutorials.h"

#include "app/config/game_story.h"
#include "app/routes/route.h"
#include "economy/experience/experience_manager.h"
#include "tutorials/ui/map/daily_bonus_tutorial.h"
#include "tutorials/ui/map/friends_tutorial.h"
#include "tutorials/ui/map/player_avatar_tutorial.h"
#include "tutorials/ui/map/ravavizo_vido_tutorial.h"
#include "tutorials/ui/map/zodidavid_iveda_tutorial.h"

namespace ChooseLevelTutorials {
namespace {

std::optional<ChooseTutorialRunner> getNextTutorial() {
    // The order is the priority. If two are due at the current level, the earlier one is returned
    // and the other stays due for a later call.
    const ChooseTutorialRunner tutorials[] = {
        Tutorial_DailyBonus::onBeforeLevel(GameStory::Tutorial_DailyBonus),
        Tutorial_PlayerAvatar::onBeforeLevel(),
        Tutorial_Friends::onBeforeLevel(),
        Tutorial_RavavizoVido::onBeforeLevel(),
        Tutorial_ZodidavidIveda::onBeforeLevel(),
    };
    for (const ChooseTutorialRunner& tutorial : tutorials) {
        if (tutorial.isTimeForTutorial(LevelManager::currentLevel())) {
            return tutorial;
        }
    }
    return std::nullopt;
}

TutorialEndCallback ensureOnlyOnce(TutorialEndCallback callback) {
    return [callback](bool goOn) mutable { std::exchange(callback, nullptr)(goOn); };
}

} // namespace

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback) {
    const std::optional<ChooseTutorialRunner> tutorial = getNextTutorial();
    if (!tutorial) {
        callback();
        return;
    }
    // The run must end either way, or the map's own routes would wait for it.
    const auto onEnded = [run = Ref(&args), callback](bool goOn) {
        // Written before the callback, so whoever continues the routes already sees it. A tutorial
        // that ends with false sets it to true, and the remaining routes are skipped.
        run->skipsTheRest = !goOn;
        callback();
    };
    tutorial->startTutorial(scene, ensureOnlyOnce(onEnded));
}

void onExperienceLevelUpgraded(GameScene& scene) {
    // No run of routes is waiting here, so the end callbacks are empty. The early return keeps the
    // two tutorials from starting together.
    if (Tutorial_PlayerAvatar::canStart(scene)) {
        Tutorial_PlayerAvatar::startTutorial(scene, [](bool) {});
        return;
    }
    if (Tutorial_Friends::canStartTutorial(scene)) {
        Tutorial_Friends::startTutorial(scene, [](bool) {});
    }
}

} // namespace ChooseLevelTutorials
