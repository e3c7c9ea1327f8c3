#pragma once

#include "backend/player/merge_player.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"

#include <vector>

class PendingAction;

/// The game's side of `LocalApi`: what only the place that knows every feature can do for it. The
/// roof gives it before the holder starts.
class ILocalGame {
public:
    virtual ~ILocalGame() = default;

    /// Each feature's save of what an old version kept on the device, in the order of the move.
    virtual std::vector<Ref<PendingAction>> migrationActions(const MergePlayer& old) const = 0;
    /// Stops the running lesson, drops every pending action and starts the analytics over.
    virtual void resetProgress() = 0;
};

/// Holds the current game-state record for the managers. It outlives re-authentication.
class LocalApi : public AsyncManager<LocalApi> {
public:
    /// The context in which managers subscribe; re-authentication ends it.
    static ManualSubjectContext& ManagersContext();

    const Ref<ILocalGame>& game() const { return game_; }
    void setGame(Ref<ILocalGame> game) { game_ = std::move(game); }

    /// Once per installation, moves a game state kept by an old version into the queue.
    Routine init() override;

    /// Empty until the first record arrives.
    Ref<MergePlayer> currentPlayer() const;
    /// Announces a record that was changed in place.
    void updatePlayer(const Ref<MergePlayer>& player);
    void setPlayerFromBackend(const Ref<MergePlayer>& player);
    /// Forgets what the device knows beyond the record. The caller then reloads the game.
    void resetProgress();

    /// Emits after every applied action and every reply.
    BehaviorSubjectRepeat<Ref<MergePlayer>> playerUpdate;

private:
    ManualSubjectContext managersContext_;
    Ref<ILocalGame> game_;
};
