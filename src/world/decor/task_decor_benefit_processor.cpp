/*
 * Delivers the decors contained in a transaction's benefit. applyBenefit marks them as bought
 * straight in a given player's worlds, while applyBenefitOnClient queues pending actions for the
 * same decors, and getTransactionItems builds what is shown for them. All three walk tasksDecors,
 * so an empty list does nothing.
 */
#include "world/decor/task_decor_benefit_processor.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/player/player.h"
#include "world/decor/unlocked_avatar_decor_transaction_item.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"

namespace {

/// Rewards give only the avatar's decors.
constexpr char AVATAR_EPISODE_ID[] = "episode-avatar";

} // namespace

void TaskDecorBenefitProcessor::applyBenefit(Guid, Player& player,
                                             const TransactionBenefit& benefit, BackendTime) const {
    for (const DecorId& decor : benefit.tasksDecors) {
        // World and task are created if missing, so a decor can be given for a place the player
        // has no record of yet.
        PlayerWorld& world = player.worlds->getOrCreateWorld(decor.worldId);
        world.getOrCreateTask(decor.taskId).markAsBought(decor.serverId);
    }
}

void TaskDecorBenefitProcessor::applyBenefitOnClient(GameEconomyAnalyticsType,
                                                     const TransactionBenefit& benefit,
                                                     RefererCategory, const CurrentEvent&,
                                                     const std::optional<std::string>&) const {
    std::vector<Ref<PendingAction>> actions;
    for (const DecorId& decor : benefit.tasksDecors) {
        actions.push_back(makeRef<BuyNewDecorAction>(decor.episodeTaskId(), decor.serverId));
    }
    // The actions are collected first and handed over in one call, one for each decor and in the
    // same order.
    ApiPendingActions::Instance().addActions(actions);
}

std::optional<PaymentConfirmationInfo>
TaskDecorBenefitProcessor::getConfirmation(const TransactionBenefit&) const {
    // No value: this benefit brings no confirmation of its own.
    return std::nullopt;
}

TransactionItems
TaskDecorBenefitProcessor::getTransactionItems(const TransactionBenefit& gift) const {
    TransactionItems items;
    for (const DecorId& decor : gift.tasksDecors) {
        const auto line = TaskManager::Instance().getWorldTaskControllerByEpisodeId(decor.worldId);
        // The line is found by the decor's world, but the icon is looked up under the avatar
        // episode. Without a line the item is still added, with a null icon, so the items match
        // the decors in number and order.
        items.push_back(makeRef<UnlockedAvatarDecorTransactionItem>(
            line ? line->getDecorStateIcon({AVATAR_EPISODE_ID, decor.taskId}, decor.serverId)
                 : nullptr));
    }
    return items;
}
