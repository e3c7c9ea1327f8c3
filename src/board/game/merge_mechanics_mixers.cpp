/*
 * Runs the mixers, generators that must be charged with a set of required items first.
 * tryToChargeMixerGenerator counts one item at a time; a completed set either pays out consumables
 * and draws a new request at once, or fills remainingItems, and production then calls
 * tryToGenerateNewRequiredItems as that batch runs down. updateMixers replaces requests that the
 * available generators cannot meet, and onItemsChanged brings the overlays in line with the state.
 */
#include "board/game/merge_mechanics.h"
#include "board/offers/mixer_on_board.h"

#include <algorithm>

#include "analytics/new_analytics_manager.h"
#include "board/game/board_presentation.h"
#include "board/items/merge_item_extension.h"
#include "board/tables/merge_table_controller_interface.h"
#include "economy/rewards/transaction_benefit.h"

namespace {

using MergeItemRequirementExtensions::isRequirementComplete;

/// The mixer's current request as analytics names it; none for a mixer that is not reported.
std::optional<std::string> missionIdOf(const MergeCellContent& mixer) {
    const std::optional<MixerAnalyticsInfo>& info = mixer.item->mixerAnalyticsInfo;
    if (!info || mixer.requiredItems.empty()) {
        return std::nullopt;
    }
    // The first requirement's sequenceId stands for the whole request, which is why an empty
    // request has no id.
    return info->getMissionId(std::to_string(mixer.requiredItems.front().sequenceId));
}

// True if at least one open requirement can be made by none of the generators. An open requirement
// without an item counts as such, and so does any open one when the list is empty.
bool needsWhatNoneCanMake(const MergeCellContent& mixer, const MergeItems& generators) {
    return std::ranges::any_of(mixer.requiredItems, [&](const MergeItemRequirement& requirement) {
        const MergeItem* needed = requirement.item();
        return !requirement.isRequirementComplete() &&
               std::ranges::none_of(generators, [&](const MergeItem* generator) {
                   return needed && MergeRules::canProduceItemFromGenerator(*generator, *needed);
               });
    });
}

// Tells whether the generators offer enough variety for a full request. Duplicates are dropped
// before counting: with maxDifferentItems at 3, pairs for A, A and B give 2, so the answer is no.
bool canMakeWholeRequest(const MergeCellContent& mixer, const MergeItems& generators) {
    const MergeRequiredItems& table = *mixer.item->requiredItems;
    MergeItems makeable;
    for (const ItemProbabilityPair& pair : table.getPairsMadeBy(generators, MixerOnBoard(mixer))) {
        makeable.push_back(pair.item);
    }
    return std::ssize(MergeItemExtension::getUniqueMergeItems(makeable)) >= table.maxDifferentItems;
}

} // namespace

void MergeMechanics::onItemsChanged() {
    for (const MergeCell& cell : *table_) {
        // The item is dereferenced below, so this check is relied on to pass over cells without
        // content.
        if (!rules_->canMoveContent(cell)) {
            continue;
        }
        view().updateTaskOverlay(cell);
        if (MergeRules::isMixerGenerator(*cell.item()) && !rules_->isBlockedContent(cell)) {
            refreshMixerOverlay(*cell.content);
        }
    }
}

void MergeMechanics::refreshMixerOverlay(const MergeCellContent& mixer) {
    // A mixer still handing out its batch asks for nothing, so the overlay stays hidden until
    // remainingItems is down to 0.
    if (isRequirementComplete(mixer.requiredItems) || mixer.remainingItems > 0) {
        view().hideMixerOverlay(mixer);
    } else {
        view().showMixerOverlay(mixer);
    }
}

void MergeMechanics::hideItemPopUp(const MergeCell* cell) {
    if (cell && rules_->hasPopUpLogic(*cell)) {
        view().hideItemPopUp(*cell->content);
    }
}

bool MergeMechanics::tryToChargeMixerGenerator(const MergeCellContent& charge,
                                               MergeCell& mixerCell) {
    MergeCellContent& mixer = *mixerCell.content;
    const MergeItem& item = *mixer.item;
    // addOneItem has to stay last, because it is the step that counts the charge; the other tests
    // must have passed by then.
    if (!MergeRules::isMixerGenerator(item) || rules_->isBlockedContent(mixerCell) ||
        MergeRules::isBubbleContent(charge) ||
        !MergeItemRequirementExtensions::addOneItem(mixer.requiredItems, *charge.item)) {
        return false;
    }
    // True means that the item was taken, not that the mixer is full: after one of three
    // requirements the method stops here.
    if (!isRequirementComplete(mixer.requiredItems)) {
        return true;
    }

    // The end is logged before the request can be replaced below, otherwise the id would be that
    // of the next one.
    if (const auto missionId = missionIdOf(mixer)) {
        NewAnalyticsManager::Instance().logMissionEnd(item.mixerAnalyticsInfo->reportAsTaskType,
                                                      MixerAnalyticsInfo::ANALYTICS_CATEGORY,
                                                      *missionId, std::nullopt);
    }
    // A mixer without a batch pays out and asks again right away. With a batch of 4,
    // remainingItems becomes 4 and the completed request stays in place until production has
    // counted it down.
    if (item.productionItemsInBatch < 1) {
        collectConsumables(mixerCell);
        generateNewRequiredItems(mixer);
    } else {
        mixer.remainingItems = item.productionItemsInBatch;
    }
    return true;
}

void MergeMechanics::generateNewRequiredItems(MergeCellContent& mixer) {
    const MergeItem& item = *mixer.item;
    const MergeItems generators = controller_->getAllGenerators();
    MixerOnBoard onBoard(mixer);
    // The mixer still holds its old request while the new one is drawn. The generator list is
    // passed only if the table restricts itself to active generators.
    mixer.requiredItems = item.requiredItems->getItemsToCharge(
        onBoard, item.requiredItems->useOnlyActiveGenerators ? &generators : nullptr, false);
    if (const auto missionId = missionIdOf(mixer)) {
        NewAnalyticsManager::Instance().logMissionStart(item.mixerAnalyticsInfo->reportAsTaskType,
                                                        MixerAnalyticsInfo::ANALYTICS_CATEGORY,
                                                        *missionId);
    }
}

void MergeMechanics::tryToGenerateNewRequiredItems(MergeCellContent& mixer) {
    // Both tests are needed: remainingItems can also be 0 while a request is being charged, and a
    // half-filled request must not be swapped.
    if (mixer.remainingItems < 1 && isRequirementComplete(mixer.requiredItems)) {
        generateNewRequiredItems(mixer);
    }
}

void MergeMechanics::rerollMixerItem() {
    MergeCell* cell = getSelectedCell();
    if (!cell || !MergeRules::isMixerGenerator(*cell->item())) {
        return;
    }
    // The request is replaced whatever its progress, so charges already counted in it are given
    // up.
    generateNewRequiredItems(*cell->content);
    if (rules_->hasPopUpLogic(*cell)) {
        view().refreshItemPopUp(*cell->content);
    }
    onMoveMade();
}

void MergeMechanics::updateMixers() {
    bool hasRedrawn = false;
    for (MergeCell& cell : *table_) {
        const MergeItem* item = cell.item();
        if (!item || !MergeRules::isMixerGenerator(*item) ||
            !item->requiredItems->useOnlyActiveGenerators || rules_->isBlockedContent(cell)) {
            continue;
        }
        MergeCellContent& mixer = *cell.content;
        const MergeItems generators = controller_->getAllGenerators();
        // A request is redrawn only if it is stuck and the generators could fill a whole new one.
        // When they could not, the old request is kept.
        if (needsWhatNoneCanMake(mixer, generators) && canMakeWholeRequest(mixer, generators)) {
            MixerOnBoard onBoard(mixer);
            mixer.requiredItems = item->requiredItems->getItemsToCharge(onBoard, &generators, true);
            hasRedrawn = true;
        }
    }
    // Saving and refreshing the overlays happen once after the loop, however many mixers were
    // redrawn, and not at all if none was.
    if (hasRedrawn) {
        saveCurrentTable();
        onItemsChanged();
    }
}
