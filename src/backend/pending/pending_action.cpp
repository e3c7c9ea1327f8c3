/*
 * Passes a change on to the player's `mergeData`, which must be set.
 */
#include "backend/pending/pending_action.h"

#include "backend/player/player.h"

void MergePendingAction::updatePlayer(Player& player) {
    updatePlayer(*player.mergeData);
}
