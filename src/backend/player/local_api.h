#pragma once

#include "backend/player/merge_player.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"

/// Holds the current game-state record for the managers. It outlives re-authentication.
class LocalApi : public AsyncManager<LocalApi> {
public:
    /// The context in which managers subscribe; re-authentication ends it.
    static ManualSubjectContext& ManagersContext();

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
};
