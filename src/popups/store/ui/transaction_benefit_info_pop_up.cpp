/*
 * Builds a table that explains a product's contents. The benefit is split in two: what remains
 * without the merge items fills one row, and each item that can be resolved gets a row of its own
 * with the items it can create. Once the rows are in place, the frame is shrunk to fit them, so
 * the fitting has to come last.
 */
#include "popups/store/ui/transaction_benefit_info_pop_up.h"

#include "board/discoveries/discoveries_manager.h"
#include "board/tables/merge_item_transaction_item.h"
#include "board/ui/merge_item_info_button.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/rewards/ui/prize_viewers_holder.h"

namespace {

/// One item, with a button that tells more about it.
class ProducedViewer : public Component {
public:
    void init(const MergeItem& item, int amount = 1) {
        infoButton_->setItem(&item);
        prizeViewer_->init(makeRef<MergeItemTransactionItem>(item, amount));
    }

private:
    Child<MergeItemInfoButton> infoButton_{this};
    Child<PrizeViewer> prizeViewer_{this};
};

/// One item of the product, beside all that it can produce.
class BenefitInfoRow : public Component {
public:
    void init(const MergeItem& mainItem, int amount) {
        mainItemViewer_->init(mainItem, amount);
        itemName_->setTextKey(mainItem.displayName);
        for (const MergeItem* product :
             DiscoveriesManager::Instance().getItemDependency(mainItem).canCreate) {
            // No amount is passed, so each product is shown as one piece.
            instantiate<ProducedViewer>("producedItem", *produceItemsTable_)->init(*product);
        }
        // An item that creates nothing shows no empty table.
        produceItemsTable_->setActive(!produceItemsTable_->children().empty());
    }

private:
    Child<ProducedViewer> mainItemViewer_{this, "mainItem"};
    Child<Label> itemName_{this, "itemName"};
    Child<Grid> produceItemsTable_{this};
};

} // namespace

REGISTER_COMPONENT(ProducedViewer);
REGISTER_COMPONENT(BenefitInfoRow);
REGISTER_COMPONENT(TransactionBenefitInfoPopUp);

void TransactionBenefitInfoPopUp::createPopUp(TransactionBenefit benefit,
                                              std::string benefitTitle) {
    const auto onOpened = [=](TransactionBenefitInfoPopUp& popUp) {
        popUp.setTitle(benefitTitle);
        popUp.init(benefit);
    };
    openPopUp<TransactionBenefitInfoPopUp>(*GameScene::activeScene(), "TransactionBenefitInfoPopUp",
                                           onOpened);
}

void TransactionBenefitInfoPopUp::init(TransactionBenefit benefit) {
    // Takes the items out of this copy of the benefit, so that the check and the row below see
    // only the rest. Otherwise the items would count there too and appear twice.
    const std::vector<MergeItemBenefit> items = std::exchange(benefit.mergeItems, {});
    if (BonusGiftExtensions::asTransactionItem(benefit)) {
        instantiate("currenciesRow", *table_)->get<PrizeViewersHolder>("prizeHolder").init(benefit);
    }
    for (const MergeItemBenefit& entry : items) {
        // An entry that resolves to no item gets no row.
        if (const MergeItem* item = entry.item()) {
            instantiate<BenefitInfoRow>("itemRow", *table_)->init(*item, entry.amount);
        }
    }
    fitFrameToRows();
}

void TransactionBenefitInfoPopUp::fitFrameToRows() {
    // The heights read below are current only after a layout pass.
    frame_->layOut();
    // What the frame needs around the scrolled area. With a frame of 800 and a scroll view of 600
    // this is 200: rows of 300 give a frame of 500, while rows of 900 would need 1100 and stay at
    // 800.
    const float margins = frame_->height() - scrollView_->height();
    frame_->setHeight(std::min(frame_->height(), table_->height() + margins));
    // Lays out again, so that the children follow the new height.
    frame_->layOut();
}
