#pragma once

#include "board/game/merge_consumables_actions.h"

/// Makes the actions that pay a board's collected and sold items into the wallet, and fly them to
/// their counters. Every board uses it.
class MainTableConsumablesActionsCreator final : public IMergeConsumablesActionsFactory {
public:
    Ref<IMergeConsumablesActions> create(const CurrentEvent& eventInfo) override;
};
