#pragma once

#include "app/scenes/in_game_event_info.h"
#include "economy/referer.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"

// Each route answers whether the player can pay: at once if so, and otherwise after showing the way
// to more. Spending is left to the caller.

enum class OnNotEnoughCoinsAction { Toast, HowToBuyDecor, HowToPlay };

/// Coins cannot be bought, so a shortage is only explained.
namespace EnsureEnoughCoinsRoute {

bool isEnoughCoins(int quantity);
void ensureEnough(int quantity, const PurchaseReferer& referer, const CurrentEvent& currentEvent,
                  OnNotEnoughCoinsAction onNotEnoughAction, Callback<void(bool)> callback);
Task<bool> ensureEnoughAsync(int quantity, PurchaseReferer referer, CurrentEvent currentEvent,
                             OnNotEnoughCoinsAction onNotEnoughAction);
void showNotEnoughCoinsToast();

} // namespace EnsureEnoughCoinsRoute

/// A shortage opens the store, and is made good only by a purchase there.
namespace EnsureEnoughCrystalsRoute {

bool isEnoughCrystals(int quantity);
/// Opens the store that belongs to the active scene's board.
void ensureEnough(int quantity, const PurchaseReferer& referer, const CurrentEvent& currentEvent,
                  Callback<void(bool)> callback);
/// Opens the main store.
Task<bool> ensureEnoughAsync(int quantity, PurchaseReferer referer, CurrentEvent currentEvent = {});

} // namespace EnsureEnoughCrystalsRoute

namespace EnsureEnoughTicketsRoute {

void ensureEnough(int quantity, const PurchaseReferer& referer, const CurrentEvent& currentEvent,
                  Callback<void(bool)> callback);
Task<bool> ensureEnoughAsync(int quantity, PurchaseReferer referer, CurrentEvent currentEvent = {});

} // namespace EnsureEnoughTicketsRoute
