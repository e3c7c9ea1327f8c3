/*
 * Hands the current player on through two channels: a subject that keeps it and a signal that only
 * passes it on. A change made in place also goes to `LocalApi`, as the player's `mergeData`.
 */
#include "backend/player/api.h"

#include "backend/player/local_api.h"

Ref<Player> Api::currentPlayer() const {
    return playerUpdate.value();
}

void Api::setPlayerFromBackend(const Ref<Player>& player) {
    if (!player) {
        return;
    }
    player->isMe = true;
    publish(player);
}

void Api::notifyPlayerUpdated() {
    if (const Ref<Player> player = currentPlayer()) {
        publish(player);
        LocalApi::Instance().updatePlayer(player->mergeData);
    }
}

void Api::publish(const Ref<Player>& player) {
    // The subject comes first, so that a signal listener that asks `currentPlayer()` already gets
    // this record.
    playerUpdate.setValue(player);
    signalPlayerUpdated.Invoke(player);
}
