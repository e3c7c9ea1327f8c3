/*
 * Keeps the current game state in a subject and, at the start, turns a state stored by an old
 * version into pending actions. A flag in `KeyValue` makes later starts skip that move. Which
 * actions to queue and how to reset progress is left to the `ILocalGame`, which has to be set
 * before either is needed.
 */
#include "backend/player/local_api.h"

#include "backend/pending/api_pending_actions.h"
#include "core/storage/key_value.h"
#include "core/storage/secured_key_value.h"

namespace {

constexpr const char* STORAGE_PLAYER = "local-player";
constexpr const char* STORAGE_MIGRATED_FLAG = "local-player.migrated";

void migratePlayer(const ILocalGame& game, const MergePlayer& old) {
    ApiPendingActions::Instance().addActions(game.migrationActions(old));
}

void markPlayerAsMigrated() {
    KeyValue::writeBool(STORAGE_MIGRATED_FLAG, true);
    KeyValue::flush();
}

} // namespace

ManualSubjectContext& LocalApi::ManagersContext() {
    return Instance().managersContext_;
}

Routine LocalApi::init() {
    if (KeyValue::readBool(STORAGE_MIGRATED_FLAG)) {
        co_return;
    }
    const Task<Ref<MergePlayer>> reading = SecuredKeyValue::readAsync<MergePlayer>(STORAGE_PLAYER);
    co_yield reading;
    if (const Ref<MergePlayer> old = reading.result()) {
        migratePlayer(*game_, *old);
    }
    // Set even when nothing was stored, so the old record is not looked for again. It follows the
    // queueing: a kill before this line makes the next start read the old record once more.
    markPlayerAsMigrated();
}

Ref<MergePlayer> LocalApi::currentPlayer() const {
    return playerUpdate.value();
}

void LocalApi::updatePlayer(const Ref<MergePlayer>& player) {
    if (player) {
        playerUpdate.setValue(player);
    }
}

// Unlike `updatePlayer`, this passes an empty reference on as well, and `currentPlayer()` is then
// empty.
void LocalApi::setPlayerFromBackend(const Ref<MergePlayer>& player) {
    playerUpdate.setValue(player);
}

void LocalApi::resetProgress() {
    game_->resetProgress();
}
