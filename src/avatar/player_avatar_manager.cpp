/*
 * Decides who may use the avatar feature and how each of its decors stands, and keeps the record
 * of unlocked decors already seen. `init` starts reading that record and finishes the open avatar
 * tasks without waiting for the read. Availability then combines ownership from the task
 * controller, the requirements table and the seen record. `addShownUnlockedDecorItem` closes the
 * circle: it turns a just unlocked decor into a normal one and has the record saved.
 */
#include "avatar/player_avatar_manager.h"

#include "app/config/game_features.h"
#include "app/scenes/world_rendering_params.h"
#include "avatar/avatar_decor_requirements.h"
#include "core/json/json.h"
#include "core/storage/secured_key_value.h"
#include "economy/experience/experience_manager.h"
#include "world/content/episode_info.h"
#include "world/content/ser_task.h"
#include "world/decor/unlocked_avatar_decor_transaction_item.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

bool PlayerAvatarManager::isFeatureEnabled() {
    return GameFeatures::avatarFeature();
}

bool PlayerAvatarManager::isFeatureActive() {
    // The required level itself counts: with the switch on, level 7 is enough and level 6 is not.
    return isFeatureEnabled() && LevelManager::currentLevel() >= REQUIRED_PLAYER_LEVEL;
}

Ref<WorldTaskController> PlayerAvatarManager::avatarTaskController() {
    return TaskManager::Instance().avatarTasks();
}

void PlayerAvatarManager::init() {
    // Not awaited, so until the record arrives a decor seen in an earlier session can still be
    // reported as just unlocked.
    loadShownUnlockedDecorsState();
    finishAvatarTasks();
}

Task<void> PlayerAvatarManager::loadShownUnlockedDecorsState() {
    // A record that arrives late replaces whatever was marked meanwhile, as the stored one holds
    // every decor seen before this start.
    if (auto stored = co_await SecuredKeyValue::readAsync<ShownUnlockedDecorsState>(
            std::string(UNLOCKED_STATES_STORAGE_KEY))) {
        shownUnlockedDecorsState_ = std::move(*stored);
    }
}

void PlayerAvatarManager::finishAvatarTasks() const {
    const Ref<WorldTaskController> controller = avatarTaskController();
    const Ref<EpisodeInfo> episode = controller->allTasks().getEpisode(AVATAR_EPISODE_ID);
    if (!episode) {
        Log::warning("The avatar line holds no {}", AVATAR_EPISODE_ID);
        return;
    }
    for (const Ref<SerTask>& task : episode->tasks().tasksList.tasks) {
        // Tasks already done are passed over, so that `finishTask` does not run on them again with
        // the default variant.
        if (!controller->isMapTaskDone(task->fullTaskId)) {
            controller->finishTask(*task, DEFAULT_DECOR_VARIANT);
        }
    }
}

std::optional<WorldRenderingParams> PlayerAvatarManager::getAvatarWorldRenderingParams() const {
    return avatarTaskController()->getSceneRenderingParams(nullptr);
}

TransactionItems PlayerAvatarManager::getUnlockedAvatarDecorItems(int playerLevel) const {
    TransactionItems items;
    if (!isFeatureActive()) {
        return items;
    }
    const Ref<WorldTaskController> controller = avatarTaskController();
    for (const AvatarDecorItemRequirements& row :
         AvatarDecorItemsRequirements::avatarItemsRequirements()) {
        // The level must match exactly, so a player who gains several levels at once needs a call
        // for each. Level 12, for example, matches one row of task 14 and one of task 15, which
        // gives up to two items, with the icons of decors 15 and 24.
        if (!row.hasOnlyLevelRequirement() || row.playerLevel != playerLevel) {
            continue;
        }
        const EpisodeTaskId taskId{std::string(AVATAR_EPISODE_ID), row.taskId};
        // `front()` relies on each row naming at least one decor. A row whose icon is not found
        // adds no item.
        if (Ref<Sprite> icon = controller->getDecorStateIcon(taskId, row.serverIds.front())) {
            items.push_back(makeRef<UnlockedAvatarDecorTransactionItem>(std::move(icon)));
        }
    }
    return items;
}

DecorItemAvailabilityState PlayerAvatarManager::getDecorItemAvailabilityState(const SerTask& task,
                                                                              int serverId) const {
    // Ownership comes first, so a decor the player already has is never reported as locked, even
    // if its row's condition is not met.
    if (avatarTaskController()->isDecorFree(task, serverId, TaskPricingMode::EditExisting)) {
        return DecorItemAvailabilityState::Normal;
    }
    const AvatarDecorItemRequirements* row =
        AvatarDecorItemsRequirements::getDecorItemRequirements(task.fullTaskId.taskId, serverId);
    if (!row) {
        return DecorItemAvailabilityState::Normal;
    }
    if (!row->isDone()) {
        return DecorItemAvailabilityState::Locked;
    }
    // The seen record matters only here, once the condition is met: a decor is just unlocked until
    // `addShownUnlockedDecorItem` has marked it.
    return shownUnlockedDecorsState_.isDecorChecked(task.fullTaskId, serverId)
               ? DecorItemAvailabilityState::Normal
               : DecorItemAvailabilityState::JustUnlocked;
}

void PlayerAvatarManager::addShownUnlockedDecorItem(const EpisodeTaskId& taskId, int serverId) {
    // `addDecorState` appends without looking, so this check keeps the id from being stored twice
    // and spares a needless write.
    if (shownUnlockedDecorsState_.isDecorChecked(taskId, serverId)) {
        return;
    }
    shownUnlockedDecorsState_.addDecorState(taskId, serverId);
    saveShownUnlockedDecorsState();
}

void PlayerAvatarManager::saveShownUnlockedDecorsState() const {
    // Hands over the whole record, not just the latest change.
    SecuredKeyValue::writeAsyncLater(UNLOCKED_STATES_STORAGE_KEY, shownUnlockedDecorsState_);
}
