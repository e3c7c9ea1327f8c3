/*
 * Decides which tournament pop-up to show and calls the caller back when the chain is over.
 * start() stores the callback and branches on the placement; each step then either opens the next
 * pop-up or ends in callCallback(). The pop-ups' callbacks hold references to the route, which
 * keeps it alive between steps although startRoute() does not store it. A missing scene also ends
 * in the callback, so the caller is not left waiting.
 */
#include "tournament/ui/weekend_tournament_route.h"

#include "app/routes/route.h"
#include "app/scenes/game_scene.h"
#include "popups/ui/how_to_play_pop_up.h"
#include "social/ui/profile/edit_profile_pop_up.h"
#include "tournament/ui/weekend_tournament_leaderboard_pop_up.h"
#include "tournament/ui/weekend_tournament_start_pop_up.h"
#include "tournament/ui/weekend_tournament_tutorial.h"
#include "tournament/weekend_tournament_manager.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"

namespace {

WeekendTournamentManager& manager() {
    return WeekendTournamentManager::Instance();
}

} // namespace

void TournamentEventRoute::miniRoute(GameScene& /*scene*/, MiniRouteParams& args,
                                     CallbackVoid callback) {
    if (WeekendTournamentManager::isFeatureEnabled()) {
        // A tournament that is active but not expired shows nothing here: OnSceneOpen calls back
        // at once.
        if (manager().isTournamentActive()) {
            WeekendTournamentRoute::startRoute(TournamentRoutePlacement::OnSceneOpen, callback);
            return;
        }
        if (manager().startNewTournamentIfCan()) {
            ++args.shownPopupsCount;
            WeekendTournamentRoute::startRoute(TournamentRoutePlacement::OnTournamentStart,
                                               callback);
            return;
        }
    }
    // Reached when the feature is off or no tournament could be started, so the map's sequence of
    // start routes goes on.
    callback();
}

void WeekendTournamentRoute::startRoute(TournamentRoutePlacement placement, CallbackVoid callback) {
    makeRef<WeekendTournamentRoute>()->start(placement, std::move(callback));
}

void WeekendTournamentRoute::finishTournament() {
    manager().giveRewardToPlayer();
    manager().finishTournament();
}

void WeekendTournamentRoute::start(TournamentRoutePlacement placement, CallbackVoid callback) {
    lastCallback_ = std::move(callback);
    switch (placement) {
    case TournamentRoutePlacement::OnSceneOpen:
    case TournamentRoutePlacement::OnTimeUp:
        showIfEventFinished();
        break;
    case TournamentRoutePlacement::OnTournamentStart:
        if (GameScene* scene = GameScene::activeScene()) {
            // Passing the lesson leads to the rules and from there to the leaderboard; skipping
            // it, or being unable to start it, leads to the start pop-up.
            Tutorial_WeekendTournament::startTutorial(*scene,
                                                      {this, [this] { showEventHowToPlay(); }},
                                                      {this, [this] { openStartPopUp(); }});
        } else {
            openStartPopUp();
        }
        break;
    // Clicks on the sticker and on the task go straight to the leaderboard, whether or not the
    // tournament has expired.
    default:
        openLeaderboardPopUp();
        break;
    }
}

void WeekendTournamentRoute::showIfEventFinished() {
    // A running tournament needs no pop-up. After expiry the player's points decide: with 1 or
    // more the leaderboard shows the result and its claim finishes the tournament, while with 0 it
    // is finished here without a pop-up.
    if (!manager().isTournamentExpired()) {
        callCallback();
    } else if (manager().getPlayerCompletedTasks() > 0) {
        openLeaderboardPopUp();
    } else {
        finishTournament();
        callCallback();
    }
}

void WeekendTournamentRoute::openLeaderboardPopUp() {
    openLeaderboardAfterName();
}

Task<void> WeekendTournamentRoute::openLeaderboardAfterName() {
    // Keeps the route alive across the wait, since callCallback() and the pop-up's listeners still
    // need it.
    const Ref<WeekendTournamentRoute> self = this;
    co_await EnsurePlayerNameRoute::startRoute();
    // Looked up after the wait, because the active scene may have changed while the player was
    // entering a name.
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        callCallback();
        co_return;
    }
    // Closing and being dropped both end the chain. Whichever comes first runs the stored
    // callback, and the other finds it empty.
    WeekendTournamentLeaderboardPopUp::createPopUp(
        *scene,
        [self](WeekendTournamentLeaderboardPopUp& popUp) {
            popUp.signalOnGetRewardsClick.AddListener(&popUp, [] { finishTournament(); });
            popUp.signalOnClose.AddListener(&popUp, [self] { self->callCallback(); });
            popUp.signalOnHowToPlayClick.AddListener(&popUp,
                                                     [self] { self->showEventHowToPlay(); });
        },
        [self] { self->callCallback(); });
}

void WeekendTournamentRoute::openStartPopUp() {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        callCallback();
        return;
    }
    const Ref<WeekendTournamentRoute> self = this;
    WeekendTournamentStartPopUp::createPopUp(
        *scene,
        [self](WeekendTournamentStartPopUp& popUp) {
            // The board takes the map's place, and with it the rest of the map's start routes.
            popUp.signalOnPlayClick.AddListener(&popUp, [] {
                TaskControllerExtensions::openMergeLevelScene(*TaskManager::Instance().mainTasks());
            });
            popUp.signalOnClose.AddListener(&popUp, [self] { self->callCallback(); });
        },
        [self] { self->callCallback(); });
}

void WeekendTournamentRoute::showEventHowToPlay() {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        callCallback();
        return;
    }
    // The rules pop-up gets the way to the leaderboard as its callback, so lastCallback_ stays
    // stored until the leaderboard closes.
    const Ref<WeekendTournamentRoute> self = this;
    HowToPlayPopUp::create(
        *scene, [self] { self->openLeaderboardPopUp(); }, HowToPlayLayout::WeekendTournament);
}

void WeekendTournamentRoute::callCallback() {
    // The member is emptied before the call, so a repeated call does nothing, even one made from
    // inside the callback.
    if (const CallbackVoid callback = std::exchange(lastCallback_, nullptr)) {
        callback();
    }
}
