#pragma once

#include "backend/player/local_api.h"

/// What the game-state holder asks of the features: their saves of a game state that an old
/// version kept, and their part in a progress reset.
class LocalGame : public Object, public ILocalGame {
public:
    std::vector<Ref<PendingAction>> migrationActions(const MergePlayer& old) const override;
    void resetProgress() override;
};
