/*
 * Assembles what the avatar's decor chooser shows from the task's price list and states, the
 * controller's prices and ownership, and the avatar manager's lock state. A caller can take ids
 * from `priceListServerIds`, pass them to `getDecorItems` and give the result to
 * `selectedStateId`. Nothing is kept between calls, so items built before a purchase or an unlock
 * must be built again to show it.
 */
#include "avatar/avatar_decor_items.h"

#include "avatar/avatar_decor_requirements.h"
#include "world/content/ser_task.h"
#include "world/lines/world_task_controller.h"

#include <algorithm>

AvatarDecorHolderLayout AvatarDecorItems::holderLayout(const SerTask& task) {
    return task.episodeTaskType() == EpisodeTaskType::Clothes ? AvatarDecorHolderLayout::TwoColumns
                                                              : AvatarDecorHolderLayout::OneColumn;
}

std::vector<int> AvatarDecorItems::priceListServerIds(const SerTask& task) {
    std::vector<int> serverIds;
    for (const SerTask::PricePair& entry : task.paidDecorPrices) {
        serverIds.push_back(entry.serverId);
    }
    return serverIds;
}

DecorItemInfo AvatarDecorItems::getDecorItemInfo(const WorldTaskController& controller,
                                                 const SerTask& task, int serverId) {
    // Price and ownership are asked for in the same mode, which the avatar manager also uses for
    // availability, so that the three fields agree.
    constexpr TaskPricingMode MODE = TaskPricingMode::EditExisting;
    // A server id without a state gets an empty `stateId`. `itemRequirements` points into a static
    // table, so the item does not own it and may outlive this call.
    return {
        .serverId = serverId,
        .stateId = task.getStateByServerId(serverId).value_or(""),
        .purchaseMode = controller.getDecorPurchaseMode(task, serverId),
        .price = controller.getPriceForServerId(task, serverId, MODE),
        .isBought = controller.isDecorFree(task, serverId, MODE),
        .itemAvailability =
            PlayerAvatarManager::Instance().getDecorItemAvailabilityState(task, serverId),
        .itemRequirements = AvatarDecorItemsRequirements::getDecorItemRequirements(
            task.fullTaskId.taskId, serverId),
    };
}

std::vector<DecorItemInfo> AvatarDecorItems::getDecorItems(const WorldTaskController& controller,
                                                           const SerTask& task,
                                                           std::span<const int> serverIds) {
    std::vector<DecorItemInfo> items;
    for (const int serverId : serverIds) {
        // Built before the filter, which needs its purchase mode and ownership. The order of the
        // ids is kept, and a repeated id is listed twice.
        DecorItemInfo item = getDecorItemInfo(controller, task, serverId);
        // An event's decor is listed only once a grant has brought it.
        if (item.purchaseMode != PurchaseMode::DecorSale || item.isBought) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

std::optional<std::string> AvatarDecorItems::selectedStateId(std::span<const DecorItemInfo> items,
                                                             std::span<const int> chosenServerIds) {
    // The order of the proposals decides, not that of the list: with items 3 and 5 and proposals 5
    // and 3, the state of 5 is returned. Proposals that were filtered out of the list are passed
    // over.
    for (const int chosen : chosenServerIds) {
        const auto item = std::ranges::find(items, chosen, &DecorItemInfo::serverId);
        if (item != items.end()) {
            return item->stateId;
        }
    }
    return std::nullopt;
}
