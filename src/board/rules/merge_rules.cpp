/*
 * Decides what a board cell's content may do and builds the contents that are put on the board.
 * Small static predicates on an item or content sit at the bottom; the cell checks add the cover
 * and the ignored points that the table controller supplies, and getMergeItemInfo joins both into
 * one answer for display. A chest's or generator's state is read from the tag and the counters in
 * its content, which prepareToPuttingOnBoard fills in first. The table controller must be set
 * before cell checks are asked, while the task controller may be absent and is looked up on every
 * use.
 */
#include "board/rules/merge_rules.h"
#include "board/offers/mixer_on_board.h"

#include <algorithm>

#include "app/scenes/task_controller_accessor.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/rules/booster_manager.h"
#include "board/rules/task_requirements.h"
#include "board/tables/merge_table_controller_interface.h"
#include "catalog/items_list.h"
#include "task_catalog/task_controller.h"

namespace {

using ProductionMode = MergeItem::ProductionMode;
using ProductionRenewals = MergeItem::ProductionRenewals;

constexpr int MIN_GENERATORS_COUNT_FOR_SALLING = 2;
constexpr int MIN_PARTS_COUNT_FOR_SELLING = 1;
// Compared with the level of the merge result, not of the two items merged: two level 3 items give
// a level 4 one and so earn experience.
constexpr int MIN_LEVEL_FOR_EXPERIENCE = 4;

// The group is dereferenced unchecked, so every item passed here must belong to a group that the
// items list knows.
const MergeItemGroup& groupOf(const MergeItem& item) {
    return *ItemsList::Instance().getGroup(item.groupId);
}

// The UnlockedChest tag covers both phases after the start: remainingItems is 0 while the chest is
// opening and above 0 once it can be emptied.
bool isStartedChest(const MergeCellContent& content) {
    return MergeRules::isLockedChestType(*content.item) &&
           content.tag == MergeCellContentTag::UnlockedChest;
}

} // namespace

// The experience item is looked up once and kept as a plain pointer, so the items list must be
// able to supply it before any rules are built; getExtraItemsOnMerge dereferences it.
MergeRules::MergeRules(MergeTablePricing pricing,
                       Ref<ITaskControllerAccessor> taskControllerAccessor,
                       MonetizationPolicy monetizationPolicy, const MergeItem* bubbleReplacement,
                       MergeConsumableType sellType)
    : pricing(pricing), monetizationPolicy(std::move(monetizationPolicy)), sellType(sellType),
      experienceItem_(ItemsList::Instance().getItem("xp-item", 0)),
      bubbleReplacement_(bubbleReplacement),
      taskControllerAccessor_(std::move(taskControllerAccessor)) {}

void MergeRules::setTableController(Weak<IMergeTableController> controller) {
    tableController_ = std::move(controller);
}

// Reads the ignored points from the controller on each call, so a change there takes effect at
// once.
bool MergeRules::isIgnoredCell(const MergeCell& cell) const {
    return tableController_->ignoredPoints().contains(cell.coordinates);
}

bool MergeRules::isEmptyCell(const MergeCell& cell) const {
    return !cell.content && !isIgnoredCell(cell);
}

// The ignored check comes last, so the controller is consulted only for content that is neither
// webbed nor in a bubble. Callers rely on false to mean that the content exists and may be
// dereferenced.
bool MergeRules::isBlockedContent(const MergeCell& cell) const {
    return !cell.content || cell.content->blockingLayers == BlockingLayerType::BlockedVisible ||
           isBubbleContent(*cell.content) || isIgnoredCell(cell);
}

// Differs from isBlockedContent in one point: a bubble may be dragged around although what it
// holds is not in play.
bool MergeRules::canMoveContent(const MergeCell& cell) const {
    return cell.content && cell.content->blockingLayers != BlockingLayerType::BlockedVisible &&
           !isIgnoredCell(cell);
}

bool MergeRules::isBubbleContent(const MergeCellContent& content) {
    return content.blockingLayers == BlockingLayerType::Bubble ||
           content.blockingLayers == BlockingLayerType::VideoBubble ||
           content.blockingLayers == BlockingLayerType::VideoOnlyBubble;
}

bool MergeRules::canPutToInventory(const MergeCell& cell) {
    return cell.content && !isBubbleContent(*cell.content);
}

// A chest that has been started no longer merges, whether it is still opening or already open; one
// that is still locked can.
bool MergeRules::canMergeItems(const MergeCellContent& content) {
    return content.item->isMergeable() && content.tag != MergeCellContentTag::UnlockedChest;
}

// Webbed content still gets a product, since it may be the target of a merge; bubbles do not. The
// product is looked up one level higher in the same group, so level 3 asks for level 4.
const MergeItem* MergeRules::getProducedOnMerge(const MergeCellContent& content) {
    if (!canMergeItems(content) || isBubbleContent(content)) {
        return nullptr;
    }
    return groupOf(*content.item).getItemWithLevel(content.item->level + 1);
}

bool MergeRules::isTopLevel(const MergeItem& item) {
    return item.level >= groupOf(item).getMaxLevel();
}

bool MergeRules::isProductionType(const MergeItem& item) {
    return item.producedItems && item.productionMode != ProductionMode::NoProduction;
}

bool MergeRules::isGenerator(const MergeItem& item) {
    return item.productionMode == ProductionMode::EnergyProduction;
}

bool MergeRules::isGenerator(const MergeCell& cell) const {
    return !isBlockedContent(cell) && isGenerator(*cell.item());
}

bool MergeRules::isGeneratorGroup(const MergeItem& item) {
    return groupOf(item).isGeneratorGroup;
}

bool MergeRules::isEnergyItem(const MergeItem& item) {
    return isGenerator(item) || item.productionMode == ProductionMode::DowngradeProduction;
}

bool MergeRules::isConsumableItem(const MergeItem& item) {
    return item.mergeConsumableType != MergeConsumableType::None && item.consumableAmount > 0;
}

bool MergeRules::isBoosterItem(const MergeItem& item) {
    return item.mergeBoosterType != MergeBoosterType::None;
}

// One booster at any level makes the whole group count as boosters.
bool MergeRules::isBoosterGroup(const MergeItem& item) {
    return std::ranges::any_of(groupOf(item).items,
                               [](const MergeItem* level) { return isBoosterItem(*level); });
}

// The second test matters to prepareToPuttingOnBoard, which dereferences requiredItems on the
// strength of this answer.
bool MergeRules::isMixerGenerator(const MergeItem& item) {
    return item.productionRenewals == ProductionRenewals::RequireItems && item.requiredItems;
}

bool MergeRules::isTimeConstraintType(const MergeItem& item) {
    return item.productionRenewals == ProductionRenewals::TimeConstrained ||
           isLockedChestType(item);
}

bool MergeRules::isLockedChestType(const MergeItem& item) {
    return item.productionRenewals == ProductionRenewals::TimeConstrainedLockedChest;
}

// The level is clamped, so level 3 gives 2 and level 0 gives max(-1, 0) = 0, the item itself.
const MergeItem& MergeRules::downgradeItem(const MergeItem& item) {
    return *groupOf(item).getItemWithLevel(std::max(item.level - 1, 0));
}

// A production limit below 1 means that the item has none, so the batch size is the measure
// instead. With a batch of 10, 12 remaining items are overfull and 10 are not.
bool MergeRules::isGeneratorOverfull(const MergeCellContent& content) {
    const MergeItem& item = *content.item;
    return item.productionLimit < 1 ? content.remainingItems > item.productionItemsInBatch
                                    : content.remainingProductionLimit > item.productionLimit;
}

// A locked chest is timed only once started; until then no clock applies to it, although its type
// is a timed one.
bool MergeRules::canHaveTimeConstraint(const MergeCell& cell) const {
    if (!cell.content || !isTimeConstraintType(*cell.item()) || isBlockedContent(cell)) {
        return false;
    }
    return !isLockedChestType(*cell.item()) || isStartedChest(*cell.content);
}

// Charges are ignored except for chests, where zero remaining items after the start means that the
// chest is still opening. An exhausted generator therefore still reports Click here;
// canProduceFromContent adds the check of its charges.
MergeProducedByInteraction MergeRules::canProduceItems(const MergeCellContent& content) {
    const MergeItem& item = *content.item;
    const bool isShutChest =
        (isLockedChestType(item) && content.tag == MergeCellContentTag::LockedChest) ||
        isLockedChestBeingOpened(content);
    if (!isProductionType(item) || isShutChest) {
        return MergeProducedByInteraction::None;
    }
    return item.productionMode == ProductionMode::EmptySpaceProduction
               ? MergeProducedByInteraction::EmptySpace
               : MergeProducedByInteraction::Click;
}

MergeProducedByInteraction MergeRules::canProduceFromContent(const MergeCell& cell) const {
    if (!cell.content || !isProductionType(*cell.item()) || isBlockedContent(cell)) {
        return MergeProducedByInteraction::None;
    }
    const MergeCellContent& content = *cell.content;
    const bool isTimed = canHaveTimeConstraint(cell);
    const bool needsCharges = isTimed || isMixerGenerator(*content.item);
    // After running dry, a timed item may have to regain a minimum batch before it works again.
    // With minBatchSize 5 and that tag set, 3 remaining items still yield None, while 5 let it
    // produce.
    const bool waitsForMinBatch = isTimed &&
                                  content.tag == MergeCellContentTag::NeedsMinBatchRespawned &&
                                  content.remainingItems < content.item->minBatchSize;
    if ((needsCharges && content.remainingItems < 1) || waitsForMinBatch) {
        return MergeProducedByInteraction::None;
    }
    return canProduceItems(content);
}

// Compares groups rather than items, so a generator that can create one level of a group counts
// for every level of it.
bool MergeRules::canProduceItemFromGenerator(const MergeItem& generator, const MergeItem& item) {
    return std::ranges::any_of(
        DiscoveriesManager::Instance().getItemDependency(generator).canCreate,
        [&](const MergeItem* product) { return product->groupId == item.groupId; });
}

// A step below 1 speeds up the whole batch; otherwise the time covers that many items. With 20 per
// item and a step of 3 the result is 60.
int64_t MergeRules::getFullSpeedUpDuration(const MergeItem& item) {
    return item.productionSpeedUpStep < 1 ? item.productionBatchRespawn
                                          : item.itemRespawnTime() * item.productionSpeedUpStep;
}

bool MergeRules::isChestLockedNow(const MergeCell& cell) const {
    return !isBlockedContent(cell) && isLockedChestType(*cell.item()) &&
           cell.content->tag == MergeCellContentTag::LockedChest;
}

bool MergeRules::isLockedChestBeingOpened(const MergeCellContent& content) {
    return isStartedChest(content) && content.remainingItems == 0;
}

bool MergeRules::isLockedChestOpened(const MergeCellContent& content) {
    return isStartedChest(content) && content.remainingItems > 0;
}

// The flag about the other chest comes from the caller, as a single content cannot tell. A locked
// chest can be opened only if no other is opening; one already started reports false whatever the
// flag says.
std::optional<LockedChestInfo> MergeRules::getLockedChestInfo(const MergeCellContent& content,
                                                              bool isOtherChestBeingOpenedNow) {
    if (!isLockedChestType(*content.item)) {
        return std::nullopt;
    }
    LockedChestInfo info{.isOpened = isLockedChestOpened(content),
                         .isBeingOpened = isLockedChestBeingOpened(content),
                         .blockedByOtherChest = isOtherChestBeingOpenedNow,
                         .openChestDuration = content.item->productionBatchRespawn};
    info.canBeOpened = !info.isOpened && !info.isBeingOpened && !info.blockedByOtherChest;
    return info;
}

// Level 0 has nothing lower to split into, so it is refused even when forceSplitBoosterApply is
// set. That flag skips the remaining conditions, which otherwise keep out producers, chests,
// boosters and unmergeable items.
bool MergeRules::canApplySplitBooster(const MergeCell& cell) const {
    if (isBlockedContent(cell) || cell.item()->level == 0) {
        return false;
    }
    const MergeItem& item = *cell.item();
    return item.forceSplitBoosterApply ||
           (canApplyDuplicateBooster(cell) && item.isMergeable() && !isBoosterItem(item));
}

// Chests are excluded by type because a locked or opening one reports None from canProduceItems
// and would otherwise pass as a plain item. Producers stay excluded even with no charges left.
bool MergeRules::canApplyDuplicateBooster(const MergeCell& cell) const {
    return !isBlockedContent(cell) && !isLockedChestType(*cell.item()) &&
           canProduceItems(*cell.content) == MergeProducedByInteraction::None;
}

bool MergeRules::canApplyBoosterToItem(const MergeCell& boosterCell,
                                       const MergeCell& itemCell) const {
    if (!boosterCell.content || !itemCell.content) {
        return false;
    }
    // The limit is inclusive: rarity 30 still suits the common booster, 31 needs at least the rare
    // one, and 71 needs the epic one.
    const auto canDuplicateUpTo = [&](float maxRarity) {
        return itemCell.item()->rarity <= maxRarity && canApplyDuplicateBooster(itemCell);
    };
    switch (boosterCell.item()->mergeBoosterType) {
    case MergeBoosterType::BreakdownBooster:
        return canApplySplitBooster(itemCell);
    case MergeBoosterType::SuperchargerBooster:
        return canApplySuperchargerBooster(itemCell);
    case MergeBoosterType::CommonDuplicateBooster:
        return canDuplicateUpTo(BoosterManager::BOOSTER_COMMON_DUPLICATE_MAX_RARITY);
    case MergeBoosterType::RareDuplicateBooster:
        return canDuplicateUpTo(BoosterManager::BOOSTER_RARE_DUPLICATE_MAX_RARITY);
    case MergeBoosterType::EpicDuplicateBooster:
        return canDuplicateUpTo(BoosterManager::BOOSTER_EPIC_DUPLICATE_MAX_RARITY);
    case MergeBoosterType::None:
        break;
    }
    return false;
}

bool MergeRules::isItemSellable(const MergeItem& item) const {
    // This permission is tested first, so it wins even over prohibitSelling.
    if (item.allowSelling) {
        return true;
    }
    if (item.allowSellingIfNotLast && getTaskController()) {
        const int generators = tableController_->saleableItemsIfNotLast().valueOr(item.groupId);
        return generators >=
               (isGenerator(item) ? MIN_GENERATORS_COUNT_FOR_SALLING : MIN_PARTS_COUNT_FOR_SELLING);
    }
    // What remains is sellable unless prohibited or a lasting producer, meaning one that has
    // products and works by energy or into empty space. An item with DowngradeProduction is not
    // held back by this test.
    const bool keepsProducing =
        item.producedItems &&
        (isGenerator(item) || item.productionMode == ProductionMode::EmptySpaceProduction);
    return !keepsProducing && !item.prohibitSelling;
}

// The fields set before the early return apply to covered content too. For a blocked cell the rest
// keep their defaults, so it offers no selling, consuming or boosters.
MergeItemInfo MergeRules::getMergeItemInfo(const MergeCell& cell) const {
    const MergeCellContent& content = *cell.content;
    const MergeItem& item = *content.item;

    MergeItemInfo info;
    info.isBlocked = isBlockedContent(cell);
    info.hasLevel = item.isMergeable();
    info.producedOnMerge = getProducedOnMerge(content);
    info.isMaxLevel = canMergeItems(content) && isTopLevel(item);
    if (info.isBlocked) {
        addCoverInfo(content, info);
        return info;
    }

    info.producedByInteraction = canProduceItems(content);
    // Needs a next level and no way of producing, so a mergeable generator reports false here.
    info.boosterUpgrade =
        info.canMerge() && info.producedByInteraction == MergeProducedByInteraction::None;
    info.boosterBreakdown = canApplySplitBooster(cell);
    info.boosterSupercharger = canApplySuperchargerBooster(cell);
    info.boosterDuplicate = canApplyDuplicateBooster(cell);
    info.sellPrice = isItemSellable(item) ? item.sellPrice : 0;
    info.canConsume = isConsumableItem(item);
    info.consumeAmount = info.canConsume ? item.consumableAmount : 0;
    info.isRequireItems =
        isMixerGenerator(item) &&
        !MergeItemRequirementExtensions::isRequirementComplete(content.requiredItems);
    return info;
}

// Reached only for blocked cells. Content without a bubble gets just the unlock price, and the
// bubble fields stay at their defaults.
void MergeRules::addCoverInfo(const MergeCellContent& content, MergeItemInfo& info) const {
    if (!isBubbleContent(content)) {
        info.unblockPrice = pricing.getUnlockPrice(content);
        return;
    }
    info.unblockPrice = pricing.getBubbleUnlockPrice(content);
    info.bubbleUnlockType = BubbleInfo::getBubbleUnlockType(content.blockingLayers);
    info.bubbleUnlock = true;
    // A bubble's lifetime counts from lastItemRespawn. Taking the earlier of that and the present
    // keeps a stamp ahead of the backend clock from stretching it: a stamp 5,000 ahead still
    // leaves exactly bubbleTimeout from now.
    info.bubbleExpireTime =
        std::min(content.lastItemRespawn, BackendTime::BackendNow()) + bubbleTimeout;
}

Ref<MergeCellContent> MergeRules::createCellContent(const MergeItem& item) {
    Ref<MergeCellContent> content = makeRef<MergeCellContent>(&item);
    prepareToPuttingOnBoard(*content);
    return content;
}

// The cover goes on after the content is prepared, so what the bubble holds already has its
// charges and tag when it is opened.
Ref<MergeCellContent> MergeRules::createBubbleCellContent(const MergeItem& item,
                                                          BlockingLayerType cover) {
    Ref<MergeCellContent> content = createCellContent(item);
    content->blockingLayers = cover;
    return content;
}

// Content that already has a state is left alone, so calling this again does not refill charges.
// The order matters: the full batch is set first, and the later steps for empty starts and chests
// bring it back to 0.
void MergeRules::prepareToPuttingOnBoard(MergeCellContent& content) {
    if (content.isDefined() || !content.item) {
        return;
    }
    const MergeItem& item = *content.item;
    content.remainingProductionLimit = item.productionLimit;
    content.remainingItems = item.productionItemsInBatch;
    // Starting empty also stamps the respawn time, so that the wait is counted from the moment of
    // placing.
    if (item.productionStartEmpty) {
        content.lastItemRespawn = BackendTime::BackendNow();
        content.remainingItems = 0;
    }
    if (isMixerGenerator(item)) {
        MixerOnBoard mixer(content);
        content.requiredItems = item.requiredItems->getItemsToCharge(mixer, nullptr, true);
    }
    if (isLockedChestType(item)) {
        content.remainingItems = 0;
        content.tag = MergeCellContentTag::LockedChest;
    }
}

// Consumables are left out, so merging those yields no experience however high the level.
MergeContents MergeRules::getExtraItemsOnMerge(const MergeItem& newItem) const {
    if (newItem.isMergeable() && newItem.level >= MIN_LEVEL_FOR_EXPERIENCE &&
        newItem.mergeConsumableType == MergeConsumableType::None) {
        return {createCellContent(*experienceItem_)};
    }
    return {};
}

Ref<MergeCellContent> MergeRules::getBubbleReplacement() const {
    return bubbleReplacement_ ? createCellContent(*bubbleReplacement_) : nullptr;
}

// Both the accessor and the controller behind it may be null. The raw pointer does not keep the
// controller alive, so fetch it for each use rather than storing it.
ITaskController* MergeRules::getTaskController() const {
    return taskControllerAccessor_ ? taskControllerAccessor_->taskController().get() : nullptr;
}

bool MergeRules::hasPopUpLogic(const MergeCell& cell) const {
    return !isBlockedContent(cell) &&
           cell.item()->specialItemType == MergeItem::SpecialItemType::Mixer;
}

bool MergeRules::hasItemRequiredForTask(const MergeCell& cell) const {
    ITaskController* tasks = getTaskController();
    return tasks && !isBlockedContent(cell) &&
           TaskControllerExtensions::isRequiredForTask(*tasks, cell.item()->serializeId());
}

// Each cell that the controller lists as a mixer must hold content, because its requirements are
// read directly. A requirement that is already completed no longer counts as needing the item.
bool MergeRules::hasItemRequiredForMixer(const MergeCell& cell) const {
    return !isBlockedContent(cell) &&
           std::ranges::any_of(tableController_->mixers(), [&](const MergeCell& mixer) {
               return MergeItemRequirementExtensions::containsAndNoCompleted(
                   mixer.content->requiredItems, cell.item()->serializeId());
           });
}

ItemRequirementState MergeRules::getItemRequirementState(const std::string& itemId) const {
    ITaskController* tasks = getTaskController();
    return tasks ? TaskControllerExtensions::getItemRequirementState(*tasks, itemId)
                 : ItemRequirementState::NoNeeded;
}

// An empty set publishes nothing, so subscribers keep the previous list. Ids that the items list
// does not know are dropped; if none is known, an empty list is published.
void MergeRules::onItemsForTasksUpdated(const OrderedSet<std::string>& itemIds) {
    if (itemIds.empty()) {
        return;
    }
    MergeItems items;
    for (const std::string& id : itemIds) {
        if (const MergeItem* item = ItemsList::Instance().getItemBySerializationId(id)) {
            items.push_back(item);
        }
    }
    onLevelTasksChanged.setValue(items);
}
