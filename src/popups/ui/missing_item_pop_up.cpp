/*
 * Shows the player some items and hands them over once the pop-up has hidden. The route picks the
 * items, opens the pop-up, waits for it and then gives them, while the pop-up itself only plays
 * the flight of the prizes.
 */
#include "popups/ui/missing_item_pop_up.h"

#include "app/scenes/game_scene.h"
#include "app/widgets/candy_button.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/rewards/ui/prize_viewers_holder.h"

REGISTER_COMPONENT(MissingItemPopUp);

namespace {

// Equal items are not merged: the same item twice gives two entries of quantity 1, not one of 2.
std::vector<MergeItemQuantity> oneOfEach(const MergeItems& items) {
    std::vector<MergeItemQuantity> quantities;
    for (const MergeItem* item : items) {
        quantities.push_back({item->serializeId(), 1});
    }
    return quantities;
}

} // namespace

// Defined here because the header only forward-declares the button and the prize holder, whose
// full types are included in this file.
MissingItemPopUp::MissingItemPopUp() = default;
MissingItemPopUp::~MissingItemPopUp() = default;

Task<Ref<MissingItemPopUp>> MissingItemPopUp::createPopUp(Ref<GameScene> parent, MergeItems items) {
    const Ref<MissingItemPopUp> popUp =
        co_await open<MissingItemPopUp>(*parent, "MissingItemPopUp");
    if (popUp) {
        popUp->prizeHolder_->init(TransactionBenefit::mergeItemBenefit(
            MergeTablesManager::MAIN_TABLE_ID, oneOfEach(items)));
        popUp->prizeHolder_->fitFrame(*popUp);
        popUp->claimButton_->signalOnClick().AddListener(popUp.get(),
                                                         [self = popUp.get()] { self->claim(); });
    }
    co_return popUp;
}

Task<void> MissingItemPopUp::claim() {
    // The flag is set before the first wait, so a second tap during the flight does not launch it
    // again.
    if (std::exchange(isClaimed_, true)) {
        co_return;
    }
    co_await prizeHolder_->launchFlyAnimations();
    // The pop-up may have been closed while the prizes were flying, and then there is nothing left
    // to hide.
    if (!isGone()) {
        hideInitiated();
    }
}

// Granted items come first, and the missing ones are looked up only when there are none, so one
// pass never offers both. With neither, the callback runs at once and the chain of routes goes on.
void MissingItemRoute::miniRoute(GameScene&, MiniRouteParams&, CallbackVoid callback) {
    DiscoveriesManager& discoveries = DiscoveriesManager::Instance();
    if (MergeItems granted = discoveries.getFreePendingItems(); !granted.empty()) {
        startRoute(std::move(granted), true, std::move(callback));
    } else if (MergeItems missing = discoveries.getMissingItemsPrize(); !missing.empty()) {
        startRoute(std::move(missing), false, std::move(callback));
    } else {
        callback();
    }
}

Task<void> MissingItemRoute::startRoute(MergeItems items, bool freePendingItems,
                                        CallbackVoid callback) {
    // The items are copied into the pop-up, as they are needed again below. If it could not be
    // opened, nothing is given, but the callback still runs.
    if (const auto popUp =
            co_await MissingItemPopUp::createPopUp(GameScene::activeScene(), items)) {
        co_await popUp->whenHidden();
        // Granted items are handed over by the manager that holds them, whereas missing ones are
        // put on the main table from here.
        if (freePendingItems) {
            DiscoveriesManager::Instance().giveFreePendingItems();
        } else {
            MergeTablesManager::Instance().getMainTableController()->addItemsToTable(
                oneOfEach(items), true);
        }
    }
    callback();
}
