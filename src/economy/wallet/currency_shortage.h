#pragma once

#include "app/scenes/in_game_event_info.h"
#include "economy/referer.h"
#include "platform/base/task.h"

/// What a rule that charges the player asks the screens before it spends: whether he can pay, once
/// he has been shown the way to more if not. The routes of ensure_enough_routes.h answer it.
class ICurrencyShortage {
public:
    virtual ~ICurrencyShortage() = default;

    /// At once when the crystals suffice, and otherwise after the main store has had its chance.
    virtual Task<bool> ensureEnoughCrystals(int quantity, PurchaseReferer referer,
                                            CurrentEvent currentEvent) = 0;
};
