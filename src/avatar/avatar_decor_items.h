#pragma once

#include "avatar/player_avatar_manager.h"
#include "world/decor/purchase_mode.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

class SerTask;
class WorldTaskController;
struct AvatarDecorItemRequirements;

/// One decor of an avatar task as its chooser shows it.
struct DecorItemInfo {
    int serverId = 0;
    std::string stateId;
    PurchaseMode purchaseMode = PurchaseMode::Free;
    /// What it costs to own now; 0 once owned.
    int price = 0;
    /// Owned, worn or without a price.
    bool isBought = false;
    DecorItemAvailabilityState itemAvailability = DecorItemAvailabilityState::Normal;
    /// Null for a decor that is open from the start.
    const AvatarDecorItemRequirements* itemRequirements = nullptr;
};

NAMED_ENUM(AvatarDecorHolderLayout, OneColumn, TwoColumns);

/// What the avatar's decor chooser lists for a task, and which of it it selects first.
namespace AvatarDecorItems {

/// Clothes take two columns, the rest one.
AvatarDecorHolderLayout holderLayout(const SerTask& task);
/// The task's price list in its order.
std::vector<int> priceListServerIds(const SerTask& task);
DecorItemInfo getDecorItemInfo(const WorldTaskController& controller, const SerTask& task,
                               int serverId);
/// The decors of those ids, without the event's ones that the player does not own.
std::vector<DecorItemInfo> getDecorItems(const WorldTaskController& controller, const SerTask& task,
                                         std::span<const int> serverIds);
/// The state of the first proposed id that is listed.
std::optional<std::string> selectedStateId(std::span<const DecorItemInfo> items,
                                           std::span<const int> chosenServerIds);

} // namespace AvatarDecorItems
