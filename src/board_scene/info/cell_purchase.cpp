/*
 * Carries one paid action on a board cell from the request to its effect. The run method checks
 * the selected cell, pauses a bubble's timer, waits for crystals or a video, checks again, then
 * charges and applies. The remaining methods mostly branch on the same action type to choose the
 * category, product id, payment and board call, so a new type has to be considered in each of
 * them. A purchase that fails after the wait resumes the bubble's timer.
 */
#include "board_scene/info/cell_purchase.h"

#include "analytics/analytics_manager.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_input_handler.h"
#include "board/game/merge_mechanics.h"
#include "board/game/merge_monetization_logic.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_table_controller_interface.h"
#include "economy/ads/video_ads.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/monetization/progressive_video_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "popups/store/ui/ensure_enough_routes.h"

using enum ButtonAction::ActionType;

// The content must not be null. The parameter has been moved from by the time the bubble details
// are built, so they read content_, which has to be declared before bubbleInfo_. They are built
// once, so every bubble event logged for this purchase carries the same details.
CellPurchase::CellPurchase(MergeGameRunner& runner, Ref<MergeCellContent> content,
                           ButtonAction action)
    : runner_(&runner), content_(std::move(content)), action_(action),
      eventInfo_(runner.mergeTableController().eventInfo()),
      bubbleInfo_{content_->item, BubbleInfo::getBubbleUnlockType(content_->blockingLayers)} {}

Task<void> CellPurchase::run() {
    // Nothing has been paused or logged yet, so leaving here needs no giveUp.
    if (!canBeApplied()) {
        co_return;
    }
    if (isBubble()) {
        runner_->inputHandler().performBubbleAction(MergeBubbleAction::PauseTimer);
        AnalyticsManager::Instance().logBubbleAction(BubbleAction::BuyOutClick, bubbleInfo_);
    }
    // The selection or the cell's content can change during the wait, so a successful answer alone
    // is not enough. Nothing is awaited between this second check and the two calls below.
    if (co_await askForPayment() && canBeApplied()) {
        charge();
        // Without a runner there is no timer to resume and no cell to refresh.
        apply();
    } else if (runner_) {
        giveUp();
    }
}

// This list picks the way of payment in askForPayment and has to agree with the cases in charge. A
// video type missing there would also cost crystals.
bool CellPurchase::isVideo() const {
    const auto type = action_.actionType;
    return type == SpeedUpVideo || type == UnlockBubbleVideo || type == RerollMixerVideo;
}

bool CellPurchase::isBubble() const {
    return action_.actionType == UnlockBubble || action_.actionType == UnlockBubbleVideo;
}

bool CellPurchase::canBeApplied() const {
    const MergeCell* cell = runner_ ? runner_->mergeMechanics().getSelectedCell() : nullptr;
    // Selecting another cell, or new content in this one, voids the purchase.
    if (!cell || cell->content != content_) {
        return false;
    }
    const MergeRules& rules = runner_->mergeRules();
    switch (action_.actionType) {
    case SpeedUpCrystals:
    case SpeedUpVideo:
        // Needs a valid clock and a wait that is still running: with timeTo at 12:00:00, a
        // speed-up passes at 11:59:59 and fails at 12:00:00.
        return BackendTime::isTimeValid() && content_->timeConstraintInfo &&
               BackendTime::Now() < content_->timeConstraintInfo->timeTo;
    case UnlockBlockedCell:
        return rules.isBlockedContent(*cell);
    case UnlockBubble:
    case UnlockBubbleVideo:
        return MergeRules::isBubbleContent(*content_);
    case UnlockChest:
        return rules.isChestLockedNow(*cell);
    case RerollMixerCrystals:
    case RerollMixerVideo:
        return rules.getMergeItemInfo(*cell).isRequireItems;
    }
    return false;
}

RefererCategory CellPurchase::category() const {
    // Dereferences the runner without a test, so call this only after canBeApplied has passed, as
    // run does.
    const MergeTablePricing& pricing = runner_->mergeRules().pricing;
    switch (action_.actionType) {
    case SpeedUpCrystals:
    case SpeedUpVideo:
        return pricing.paymentCategorySpeedUp;
    case UnlockBlockedCell:
        return pricing.paymentCategoryUnblockCell;
    case UnlockBubble:
    case UnlockBubbleVideo:
        return pricing.paymentCategoryUnlockBubble;
    case UnlockChest:
        return pricing.paymentCategoryUnlockChest;
    case RerollMixerCrystals:
    case RerollMixerVideo:
        return pricing.paymentCategoryRerollItem;
    }
    return RefererCategory::Unknown;
}

std::string CellPurchase::productId() const {
    const std::string& itemId = content_->item->serializeId();
    switch (action_.actionType) {
    case SpeedUpCrystals:
        return "merge.speed-up." + itemId;
    case UnlockBlockedCell:
        return "merge.unblock-cell";
    case UnlockBubble:
        return "merge.bubble-buyout." + itemId;
    case UnlockBubbleVideo:
        return "unlock-bubble-" + itemId;
    case UnlockChest:
        return "merge.unlock-chest." + itemId;
    case RerollMixerCrystals:
        return "merge.rerollItem." + itemId;
    // Both use the bare item id, without a prefix.
    case SpeedUpVideo:
    case RerollMixerVideo:
        break;
    }
    return itemId;
}

// Turns the callback into something that run can await. The callable holds this, so the purchase
// must stay alive until the answer arrives.
Task<bool> CellPurchase::askForPayment() const {
    return whenCalled<bool>([this](const Completion<bool>& answer) {
        if (!isVideo()) {
            EnsureEnoughCrystalsRoute::ensureEnough(action_.amount, {category()}, eventInfo_,
                                                    answer);
        } else if (isBubble()) {
            // The reward named for a bubble's video is the item itself, one copy, on this board.
            const auto reward = TransactionBenefit::mergeItemBenefit(
                runner_->mergeTableController().tableId(), {{content_->item->serializeId(), 1}});
            GameRewardedVideo::Viewer().showVideoAndLoadNextRoute(
                GameRewardedVideo::createReferer(category(), productId(), reward, eventInfo_),
                answer);
        } else {
            // A speed-up reports the same amount that apply later passes to the board; a reroll
            // counts as 1.
            const int amount = action_.actionType == SpeedUpVideo ? action_.amount : 1;
            GameRewardedVideo::Viewer().showVideoAndLoadNextRoute(
                GameRewardedVideo::createReferer(category(), productId(), amount, eventInfo_),
                answer);
        }
    });
}

// A video has been paid for by watching, so its cases only record that. Every other type falls to
// the default and costs action_.amount crystals.
void CellPurchase::charge() const {
    switch (action_.actionType) {
    case SpeedUpVideo:
        MonetizationManager::Instance().logRewardedVideoSpeedUp();
        break;
    case UnlockBubbleVideo:
        MonetizationManager::Instance().logRewardedVideoBubble();
        break;
    case RerollMixerVideo:
        // Recorded by the item's group, so items of different levels in one group share it.
        ProgressiveVideoManager::Instance().updateRewardedVideoStatus(content_->item->groupId);
        break;
    default:
        CrystalsManager::Instance().subtractCrystals(productId(), action_.amount, category(), {},
                                                     eventInfo_);
    }
}

void CellPurchase::apply() const {
    // None of the board calls below names a cell. The check in run just before is what ties them
    // to content_.
    MergeInputHandler& board = runner_->inputHandler();
    const MergeItem& item = *content_->item;
    switch (action_.actionType) {
    case SpeedUpCrystals:
        // With crystals, the amount is the price and the duration comes from the item. With a
        // video, the amount is the duration itself: 30 here means 30 crystals, and in the next
        // case a speed-up by 30.
        board.speedUpActiveCell(MergeRules::getFullSpeedUpDuration(item));
        AnalyticsManager::Instance().logMergeItemSpeedUp(item, action_.amount, eventInfo_);
        break;
    case SpeedUpVideo:
        board.speedUpActiveCell(action_.amount);
        break;
    case UnlockBlockedCell:
        board.unblockActiveCell();
        break;
    case UnlockBubble:
    case UnlockBubbleVideo:
        board.performBubbleAction(MergeBubbleAction::UnlockBubble);
        MergeMonetizationLogic::resetItemAppearanceCount(item);
        AnalyticsManager::Instance().logBubbleAction(BubbleAction::BuyOutFinished, bubbleInfo_);
        break;
    case UnlockChest:
        board.unlockChest();
        break;
    case RerollMixerCrystals:
    case RerollMixerVideo:
        board.performRerollAction();
        break;
    }
}

void CellPurchase::giveUp() const {
    if (isBubble()) {
        runner_->inputHandler().performBubbleAction(MergeBubbleAction::ResumeTimer);
        AnalyticsManager::Instance().logBubbleAction(BubbleAction::BuyOutFailed, bubbleInfo_);
    }
    // Done for every action, and after the resume, so that a bubble's cell is refreshed with its
    // timer already resumed.
    runner_->inputHandler().refreshActiveCell();
}
