/*
 * Settles finished map tasks and works out the price and icon of their decor variants. One
 * finishTask announces that a task is over, trying extraControllers_ for kinds other than map
 * tasks; the other does the accounting for a map task and ends by queueing its approval. Prices
 * come together in getPriceForServerId, which weighs purchases and the decor in place against the
 * task's price entries. Icons come from the hero's states or the room's, as the task's mode
 * decides.
 */
#include "app/icons/global_icon_storage.h"
#include "app/notifications/notifications_info_holder.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "board/tables/merge_table_controller_interface.h"
#include "economy/experience/experience_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "platform/render/sprite.h"
#include "world/content/episode_info.h"
#include "world/content/episode_room_sprites.h"
#include "world/content/ser_world.h"
#include "world/hero/hero_definition.h"
#include "world/lines/world_task_controller.h"
#include "world/progress/world_actions.h"

#include <algorithm>
#include <fmt/core.h>

namespace {

Ref<Sprite> getHeroStateIcon(const EpisodeInfo& episode, const std::string& groupId,
                             const std::string& stateId) {
    const Ref<HeroDefinition>& hero = episode.package().mainHero;
    const HeroTaskGroupState* state = hero ? hero->getState(groupId, stateId) : nullptr;
    return state ? Sprite::find(state->stateIcon) : nullptr;
}

Ref<Sprite> getRoomStateIcon(const EpisodeInfo& episode, const std::string& groupId,
                             const std::string& stateId) {
    const SerGroup* group = episode.room()->getStateGroup(groupId);
    if (!group) {
        return nullptr;
    }
    const std::string name = group->getStateIconSprite(stateId);
    // Once the room's sprites are loaded their answer is final, even a null one; the lookups below
    // serve only the other case.
    if (episode.roomSprites()) {
        return episode.roomSprites()->getSprite(name);
    }
    // Away from the episode's map its room is not loaded, but its pictures may be at hand.
    if (Ref<Sprite> picture =
            Sprite::find(fmt::format("story/{}/room/{}", episode.episodeId(), name))) {
        return picture;
    }
    return GlobalIconStorage::Instance().avatarDecorItems.getIcon(name);
}

} // namespace

// A map task counts as finished at once: nothing is charged or granted here, which is the work of
// the overload taking a server id. Other kinds go to the extra controllers in order, and the first
// to return true ends the search.
Task<bool> WorldTaskController::finishTask(Ref<ITask> task) {
    bool isFinished = task->getTaskType() == TaskType::WorldTask;
    for (size_t i = 0; !isFinished && i < extraControllers_.size(); ++i) {
        isFinished = co_await extraControllers_[i]->finishTask(task);
    }
    // Runs whether or not a controller took the task, and before the signal, so that listeners
    // come after the refresh.
    updateActiveTasks();
    if (isFinished) {
        onTaskFinish_.emit(task);
    }
    co_return isFinished;
}

// Takes payment without testing that the player has it; canFinishTask makes that test.
void WorldTaskController::finishTask(const SerTask& task, int serverId) {
    // A done task returns before anything is taken or given, so a call for it has no effect, even
    // with another server id.
    if (isMapTaskDone(task.fullTaskId)) {
        return;
    }
    // A task that takes and gives no items leaves the board, and its saved copy, alone.
    if (tableController_ && !task.mergeItems().empty()) {
        // Required items go first, so a prize of the same kind cannot be used up as payment.
        tableController_->findAndUseMergeItems(task.mergeItems());
    }
    if (tableController_ && !task.prizeItems().empty()) {
        tableController_->addItemsToTable(task.prizeItems(), false);
    }
    ExperienceManager::Instance().addExperience(task.prizeExperience(), config_.refererCategory,
                                                GameEconomyAnalyticsType::Standalone,
                                                analyticsEventInfo());
    if (const Currency price = *task.requiresCurrency(); price.amount > 0) {
        price.subtractFromPlayer(config_.refererCategory, std::nullopt, analyticsEventInfo(),
                                 "task." + task.taskId());
    }
    claimEpisodeMilestoneReward(task);
    ApiPendingActions::Instance().addAction(
        makeRef<ApproveTaskAction>(task.fullTaskId, serverId, false));
    PushNotificationsManager::cancelNotification(NotificationsInfoHolder::PUSH_ID_UNCOMPLETED_TASK);
}

// Applies the reward first and then queues the claim. It does not look for an earlier claim
// itself: the done test in finishTask comes before it.
void WorldTaskController::claimEpisodeMilestoneReward(const SerTask& task) {
    if (!task.milestoneBenefit || !task.milestoneBenefit->hasBenefits()) {
        return;
    }
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, *task.milestoneBenefit,
        RefererCategory::EpisodeMilestoneBonus, analyticsEventInfo(), task.taskId());
    ApiPendingActions::Instance().addAction(
        makeRef<ClaimEpisodeMilestoneRewardAction>(task.fullTaskId));
}

PurchaseMode WorldTaskController::getDecorPurchaseMode(const SerTask& task, int serverId) const {
    const SerTask::PricePair* entry = task.getPaidDecor(serverId);
    return entry ? entry->purchaseMode : PurchaseMode::Free;
}

int WorldTaskController::getPaidDecorPrice(const SerTask& task, int serverId) const {
    const SerTask::PricePair* entry = task.getPaidDecor(serverId);
    return entry ? entry->price : 0;
}

// A Free entry counts as purchased though nothing was bought. If 21 is paid and unbought and 22 is
// Free, the answer is true; an empty order gives false.
bool WorldTaskController::hasPurchasedPaidDecor(const SerTask& task) const {
    return std::any_of(task.paidDecorOrder.begin(), task.paidDecorOrder.end(), [&](int serverId) {
        const SerTask::PricePair* entry = task.getPaidDecor(serverId);
        return entry && (entry->purchaseMode == PurchaseMode::Free ||
                         isDecorBought(task.fullTaskId, serverId));
    });
}

bool WorldTaskController::isDecorActive(const EpisodeTaskId& taskId, int serverId,
                                        TaskPricingMode mode) const {
    return mode == TaskPricingMode::EditExisting && getCurrentServerId(taskId) == serverId;
}

// Owning one variant of a group frees the others: if 21 and 22 share a group and cost 50 each,
// buying 21 brings both down to 0, while 23 outside the group keeps its own price. In EditExisting
// mode the decor in place counts as owned too.
int WorldTaskController::getPriceForServerId(const SerTask& task, int serverId,
                                             TaskPricingMode mode) const {
    const auto isOwned = [&](int decor) {
        return isDecorBought(task.fullTaskId, decor) || isDecorActive(task.fullTaskId, decor, mode);
    };
    const PaidDecorGroup* group = task.getPaidDecorGroup(serverId);
    const bool isFree =
        isOwned(serverId) ||
        (group && std::any_of(group->serverIds.begin(), group->serverIds.end(), isOwned));
    return isFree ? 0 : getPaidDecorPrice(task, serverId);
}

// True as well for a variant with no price entry, whose price is 0.
bool WorldTaskController::isDecorFree(const SerTask& task, int serverId,
                                      TaskPricingMode mode) const {
    return getPriceForServerId(task, serverId, mode) == 0;
}

Ref<Sprite> WorldTaskController::getDecorStateIcon(const EpisodeTaskId& taskId,
                                                   int serverId) const {
    const Ref<SerTask> task = getTaskById(taskId);
    const std::optional<std::string> state =
        task ? task->getStateByServerId(serverId) : std::nullopt;
    // The state is empty when the task was not found, so testing it first keeps the mode check
    // from reading a null task.
    if (!state || task->taskMode == EpisodeTaskMode::Custom) {
        return nullptr;
    }
    const EpisodeInfo& episode = *getEpisodeById(taskId.episodeId);
    return task->taskMode == EpisodeTaskMode::HeroDecoration
               ? getHeroStateIcon(episode, task->groupId(), *state)
               : getRoomStateIcon(episode, task->groupId(), *state);
}
