/*
 * Delivers the merge items of a reward along two separate paths. applyBenefit writes them into the
 * player's saved tables, while applyBenefitOnClient hands them to the live table controllers; both
 * ask for the front of the pending content. The remaining methods only describe the reward for
 * display and leave confirmation to the boosters.
 */
#include "board/tables/merge_items_benefit_processor.h"

#include "backend/player/merge_player.h"
#include "backend/player/player.h"
#include "board/rules/booster_manager.h"
#include "board/tables/merge_item_transaction_item.h"
#include "board/tables/merge_table_actions.h"
#include "board/tables/merge_tables_manager.h"

void MergeItemsBenefitProcessor::applyBenefit(Guid benefitId, Player& player,
                                              const TransactionBenefit& benefit,
                                              BackendTime) const {
    for (const MergeItemBenefit& items : benefit.mergeItems) {
        if (auto* saved = MergeEntitiesExtensions::getTable(*player.mergeData, items.tableId)) {
            // Marks the saved table with the id of the benefit that changed it.
            saved->revisionId = benefitId;
            // Each entry is inserted by itself, so of two entries for one board the later one ends
            // up in front.
            applyAddPendingContentToGivenTable(
                *saved->table, IMergeTableController::createNewContent(items), true);
        }
    }
}

void MergeItemsBenefitProcessor::applyBenefitOnClient(GameEconomyAnalyticsType,
                                                      const TransactionBenefit& benefit,
                                                      RefererCategory, const CurrentEvent&,
                                                      const std::optional<std::string>&) const {
    // Groups the entries so that each controller is called once: two entries for one board and one
    // for another make two calls.
    OrderedMap<std::string, std::vector<MergeItemQuantity>> byTable;
    for (const MergeItemBenefit& items : benefit.mergeItems) {
        byTable[items.tableId].push_back(items);
    }
    for (const auto& [tableId, quantities] : byTable) {
        if (const auto controller = MergeTablesManager::Instance().getTableController(tableId)) {
            controller->addItemsToTable(quantities, true);
        }
    }
}

std::optional<PaymentConfirmationInfo>
MergeItemsBenefitProcessor::getConfirmation(const TransactionBenefit& gift) const {
    return BoosterManager::getBoostersPurchaseConfirmation(gift);
}

TransactionItems
MergeItemsBenefitProcessor::getTransactionItems(const TransactionBenefit& gift) const {
    TransactionItems shown;
    for (const MergeItemBenefit& items : gift.mergeItems) {
        // An item unknown to the catalog is left out of the display, since
        // MergeItemTransactionItem would throw for it.
        if (items.item()) {
            shown.push_back(makeRef<MergeItemTransactionItem>(items));
        }
    }
    return shown;
}
