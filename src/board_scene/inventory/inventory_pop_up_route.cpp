/*
 * Opens the inventory pop-up for a running board and connects its signals to the purchases behind
 * them. The buy button leads to buyNewRow, which makes sure of the crystals, charges them and adds
 * a slot. The sale of slots hides the pop-up, runs its own route and then starts this one again
 * with the same callback.
 */
#include "board_scene/inventory/inventory_pop_up_route.h"

#include <fmt/core.h>

#include "app/scenes/game_scene.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/inventory/inventory_offers.h"
#include "board_scene/inventory/inventory_pop_up.h"
#include "core/text/translation.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/patterns/provided.h"
#include "popups/store/ui/ensure_enough_routes.h"

namespace {

Task<void> buyNewRow(Ref<MergeGameRunner> runner) {
    const Ref inventory = &runner->mergeTableController().inventoryController();
    if (!inventory->canUpgrade()) {
        GameScene::activeScene()->showToast(
            Translation::_("Your inventory size reached maximum capacity."));
        co_return;
    }
    const CurrentEvent eventInfo = runner->mergeTableController().eventInfo();
    // Read once before the wait, so the amount checked, charged and recorded is the same.
    const int price = inventory->getNextSlotPrice();
    const bool canPay = co_await whenCalled<bool>([&](const Completion<bool>& answer) {
        EnsureEnoughCrystalsRoute::ensureEnough(price, {RefererCategory::InventoryCapacity},
                                                eventInfo, answer);
    });
    // The wait can outlast the board, and the inventory may have reached its limit meanwhile, so
    // both are checked again before any crystals are taken.
    if (!canPay || !runner.isAlive() || !inventory->canUpgrade()) {
        co_return;
    }
    // The charge comes before the increase, so its name carries the old capacity: growing from 8
    // slots gives "inventory-enlarge-8".
    CrystalsManager::Instance().subtractCrystals(
        fmt::format("inventory-enlarge-{0}", inventory->currentCapacity().value()), price,
        RefererCategory::InventoryCapacity, {}, eventInfo);
    runner->mergeMechanics().increaseInventoryCapacity(1, price);
}

} // namespace

void InventoryPopUpRoute::startRoute(Ref<MergeGameRunner> runner, CallbackVoid callback) {
    const auto onOpened = [runner, callback](InventoryPopUp& popUp) {
        popUp.init(runner);
        popUp.signalOnClose.AddListener(&popUp, callback);
        popUp.signalOnBuyoutClick.AddListener(&popUp, [runner] { buyNewRow(runner); });
        popUp.signalOnBlockedVipSlotClick.AddListener(
            &popUp, [] { Provided<IInventoryOffers>::get().openVipInfo(); });
        popUp.signalOnSlotsOfferClick.AddListener(&popUp, [&popUp, runner, callback] {
            const IInventoryOffers& offers = Provided<IInventoryOffers>::get();
            // The sale may have ended since the panel was filled, and a second tap can arrive
            // while the pop-up is already hiding; both are ignored.
            if (!offers.isSlotsSaleRunning() || popUp.hideStarted()) {
                return;
            }
            popUp.hide();
            offers.startSlotsSale([runner, callback] { startRoute(runner, callback); });
        });
    };
    // The callback is passed here as well as to signalOnClose, so the caller also hears back if
    // the pop-up cannot be opened.
    PopUp::openPopUp<InventoryPopUp>(*GameScene::activeScene(), "InventoryPopUp", onOpened,
                                     callback);
}
