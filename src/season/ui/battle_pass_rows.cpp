/*
 * Fills the season pop-up's stage rows and its progress bar from the season manager, and passes
 * presses on. A row looks up its stage's reward record and gives both of its cells a claim state
 * and a reward, which the cell shows through its prize viewer. Presses travel back as signals from
 * cell to row, which hands the reward to the gift route or asks the pop-up for the Gold pass
 * offer. Progress itself stays with the manager; states and points are read from it when a row or
 * the bar is initialised.
 */
#include "season/ui/battle_pass_rows.h"

#include "app/widgets/gg_button.h"
#include "core/text/translation.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/rewards/transaction_items.h"
#include "platform/ui/progress_bar.h"
#include "season/ui/battle_pass_main_pop_up.h"
#include "season/ui/battle_pass_reward_pop_up.h"

#include <fmt/core.h>

REGISTER_COMPONENT(PrizeViewerBattlePass);
REGISTER_COMPONENT(BattlePassOneItem);
REGISTER_COMPONENT(BattlePassOneRow);
REGISTER_COMPONENT(BattlePassSeparator);

namespace {

BattlePassManager& manager() {
    return BattlePassManager::Instance();
}

} // namespace

// A reward of several items is shown by its first one alone, while a claim hands over the whole
// benefit. Null for an empty benefit is what makes a cell choose the Gold pass look.
Ref<ITransactionItem> firstTransactionItem(const TransactionBenefit& benefit) {
    const TransactionItems items =
        TransactionBenefitProcessor::Instance().getTransactionItems(benefit);
    return items.empty() ? nullptr : items.front();
}

void PrizeViewerBattlePass::init(const Ref<ITransactionItem>& item) {
    PrizeViewer::init(item);
    // With no item the labels and the layout keep what they had, since everything below reads from
    // the item.
    if (!item) {
        return;
    }
    if (nameLabel_) {
        nameLabel_->setText(Translation::_(item->itemName()));
    }
    if (quantityLabel_) {
        quantityLabel_->setActive(item->supportAmount());
        quantityLabel_->setText(PrizeViewerQuantity::formatLabel(*item, PrizeLabelStyle::Common));
    }
    if (stateLayout_) {
        stateLayout_->setState(dynamic_cast<const AvatarTransactionItem*>(item.get())
                                   ? ViewerState::Avatar
                                   : ViewerState::Item);
    }
}

void PrizeViewerBattlePass::initGoldPassReward() {
    if (stateLayout_) {
        stateLayout_->setState(ViewerState::GoldPassReward);
    }
}

void BattlePassOneItem::setStateRowItem(BattlePassState state, BattlePassActive activeState,
                                        const TransactionBenefit& benefit) {
    stateLayout_->setState(state);
    activateStateLayout_->setState(activeState);
    if (const Ref<ITransactionItem> item = firstTransactionItem(benefit)) {
        prizeViewer_->init(item);
    } else {
        prizeViewer_->initGoldPassReward();
    }
    itemButton_->signalOnClick().AddListener(this, [this] { signalOnItemClick.Invoke(); });
    claimButton_->signalOnClick().AddListener(this, [this] { onClaimClick(); });
}

void BattlePassOneItem::onClaimClick() {
    // The look doubles as the claim flag. It turns to Taken before the signal goes out, so a
    // second press ends here and the reward is requested once.
    if (stateLayout_->activeState() == enumName(BattlePassState::Taken)) {
        return;
    }
    stateLayout_->setState(BattlePassState::Taken);
    signalOnClaimClick.Invoke();
    if (prizeViewer_->isInit()) {
        prizeViewer_->launchAnimation();
    }
}

void BattlePassOneRow::initRow(BattlePassMainPopUp& popUp, BattlePassActive activeState,
                               int rowStage) {
    rewardInfo_ = manager().getBattlePassRewardInfo(rowStage);
    pointCount_->setText(std::to_string(rowStage));
    mainPopUp_ = &popUp;
    stage_ = rowStage;
    // Number, pop-up and stage are set by now, so a row without a record still answers stage(),
    // but its cells get neither state nor listeners.
    if (!rewardInfo_) {
        return;
    }
    passFreeItem_->signalOnClaimClick.AddListener(this, [this] { onClaimFree(); });
    passFreeItem_->setStateRowItem(manager().getBattlePassButtonStatePassFree(rowStage),
                                   activeState, rewardInfo_->rewardPassFree);
    passRoyalItem_->signalOnClaimClick.AddListener(this, [this] { onClaimRoyal(); });
    passRoyalItem_->signalOnItemClick.AddListener(this, [this] { onGoldenTicketButtonClicked(); });
    passRoyalItem_->setStateRowItem(manager().getBattlePassButtonStatePassRoyal(rowStage),
                                    activeState, rewardInfo_->rewardPassRoyal);
}

void BattlePassOneRow::onClaimFree() {
    // The stage's record may be gone with a season that ended meanwhile.
    if (const BattlePassRewardsInfo* info = manager().getBattlePassRewardInfo(stage_)) {
        BattlePassGiftRoute::givePrize(info->rewardPassFree, info->stage, false);
    }
}

void BattlePassOneRow::onClaimRoyal() {
    // Looked up afresh by stage, as rewardInfo_ could point to a record that went with its season.
    if (const BattlePassRewardsInfo* info = manager().getBattlePassRewardInfo(stage_)) {
        BattlePassGiftRoute::givePrize(info->rewardPassRoyal, info->stage, true);
    }
}

void BattlePassOneRow::onGoldenTicketButtonClicked() {
    // The offer opens only while the Gold pass is not active. The pop-up is held weakly, so a
    // press after it has gone does nothing.
    if (!manager().isRoyalActive() && mainPopUp_) {
        mainPopUp_->onRoyalTicketRequested();
    }
}

void BattlePassSeparator::init(int currentStage) {
    initProgressBar(currentStage);
}

void BattlePassSeparator::initProgressBar(int currentStage) {
    const int points = manager().getActivePointProgressBar();
    // Past the last stage the target is the fixed grand prize cost and currentStage plays no part.
    // Before that it is the next stage's requirement: at stage 4, that of stage 5.
    const int needed = manager().isGrandPrizeStage()
                           ? BattlePassManager::MERGES_FOR_GRAND_PRIZE
                           : manager().getPointRequiredById(currentStage + 1);
    // With 3 points of 12 the bar stands at 0.25 and the label reads "3/12". A requirement of 0
    // shows a full bar instead of dividing by zero.
    progressBar_->setValue(needed > 0 ? static_cast<float>(points) / static_cast<float>(needed)
                                      : 1);
    progressBarPercentsLabel_->setText(fmt::format("{}/{}", points, needed));
    lockImage_->setActive(!manager().isBattlePassDone());
}
