#pragma once

#include <optional>
#include <string>

#include "app/scenes/in_game_event_info.h"
#include "catalog/merge_item.h"
#include "platform/base/object.h"

/// Why a board pays or takes back a currency.
enum class MergeConsumableSource { None, PickFromBoard, Sell, SellUndo };

/// Pays out what the player collects or sells on a board.
class IMergeConsumablesActions : public Object {
public:
    /// With a world position, the prize flies from there to its counter.
    virtual void collectConsumables(const std::string& productId, MergeConsumableType type,
                                    MergeConsumableSource source, int quantity,
                                    std::optional<Vec2> consumableSource) = 0;
    virtual void subtractConsumables(const std::string& productId, MergeConsumableType type,
                                     MergeConsumableSource source, int quantity) = 0;
};

/// Makes the actions for each game on a board. Prizes fly on the scene that is active then.
class IMergeConsumablesActionsFactory : public Object {
public:
    virtual Ref<IMergeConsumablesActions> create(const CurrentEvent& eventInfo) = 0;
};
