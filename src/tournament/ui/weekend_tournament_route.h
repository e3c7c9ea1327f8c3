#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"

class GameScene;
struct MiniRouteParams;

enum class TournamentRoutePlacement {
    OnSceneOpen,
    OnTournamentStart,
    OnStickerClick,
    OnTimeUp,
    OnTaskClick
};

/// The weekend tournament's pop-ups, chosen by where the player came from: the end of a tournament
/// that is over, the start with its lesson, or the leaderboard. Calls back once, when the last
/// pop-up of the chain closes.
class WeekendTournamentRoute : public Object {
public:
    static void startRoute(TournamentRoutePlacement placement, CallbackVoid callback = {});
    /// Pays the place's reward, then finishes the tournament.
    static void finishTournament();

private:
    void start(TournamentRoutePlacement placement, CallbackVoid callback);
    void showIfEventFinished();
    void openLeaderboardPopUp();
    Task<void> openLeaderboardAfterName();
    void openStartPopUp();
    void showEventHowToPlay();
    void callCallback();

    CallbackVoid lastCallback_;
};

/// The map's start route: the end of an expired tournament, or the start of a new one.
namespace TournamentEventRoute {
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
} // namespace TournamentEventRoute
