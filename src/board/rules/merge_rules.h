#pragma once

#include <string>

#include "board/model/merge_table.h"
#include "board/rules/merge_item_info.h"
#include "board/rules/merge_table_pricing.h"
#include "catalog/merge_item.h"
#include "economy/monetization/monetization_policy.h"
#include "framework/subjects/subject.h"
#include "platform/base/ordered.h"
#include "platform/base/weak.h"

class IMergeTableController;
class ITaskController;
class ITaskControllerAccessor;
enum class ItemRequirementState;

/// The rule book of one board: what may move, merge, produce and be sold. It keeps no board state.
/// What depends on nothing but the item or the content is static.
class MergeRules final : public Object {
public:
    static constexpr int64_t bubbleTimeout = 60'000;

    /// `bubbleReplacement` is what an expired bubble leaves behind, if anything.
    MergeRules(MergeTablePricing pricing, Ref<ITaskControllerAccessor> taskControllerAccessor,
               MonetizationPolicy monetizationPolicy, const MergeItem* bubbleReplacement,
               MergeConsumableType sellType);

    MergeTablePricing pricing;
    MonetizationPolicy monetizationPolicy;
    /// The currency that selling pays.
    const MergeConsumableType sellType;
    /// The items that the board's tasks ask for.
    BehaviorSubjectRepeat<MergeItems> onLevelTasksChanged;

    void setTableController(Weak<IMergeTableController> controller);

    // Cells and covers

    /// Under a locked cloud or on stairs.
    bool isIgnoredCell(const MergeCell& cell) const;
    bool isEmptyCell(const MergeCell& cell) const;
    /// Holds nothing that is in play: it is empty, ignored, webbed or in a bubble.
    bool isBlockedContent(const MergeCell& cell) const;
    bool canMoveContent(const MergeCell& cell) const;
    static bool isBubbleContent(const MergeCellContent& content);
    /// Whether it may be the target of a merge; a webbed content may.
    static bool canMergeWith(const MergeCellContent& content) { return !isBubbleContent(content); }
    static bool canPutToInventory(const MergeCell& cell);

    // Items and production

    static bool canMergeItems(const MergeCellContent& content);
    /// What two of this content merge into; null if they do not.
    static const MergeItem* getProducedOnMerge(const MergeCellContent& content);
    static bool isTopLevel(const MergeItem& item);
    static bool isProductionType(const MergeItem& item);
    static bool isGenerator(const MergeItem& item);
    bool isGenerator(const MergeCell& cell) const;
    static bool isGeneratorGroup(const MergeItem& item);
    /// A tap on it costs one energy.
    static bool isEnergyItem(const MergeItem& item);
    static bool isConsumableItem(const MergeItem& item);
    static bool isBoosterItem(const MergeItem& item);
    static bool isBoosterGroup(const MergeItem& item);
    static bool isMixerGenerator(const MergeItem& item);
    static bool isTimeConstraintType(const MergeItem& item);
    static bool isLockedChestType(const MergeItem& item);
    static bool isPartialRespawnAllowed(const MergeItem& item) { return !isLockedChestType(item); }
    /// One level lower; level 0 stays itself.
    static const MergeItem& downgradeItem(const MergeItem& item);
    static bool isGeneratorOverfull(const MergeCellContent& content);
    bool canHaveTimeConstraint(const MergeCell& cell) const;
    /// How the content produces, whatever its charges.
    static MergeProducedByInteraction canProduceItems(const MergeCellContent& content);
    /// How the cell can produce right now.
    MergeProducedByInteraction canProduceFromContent(const MergeCell& cell) const;
    static bool canProduceItemFromGenerator(const MergeItem& generator, const MergeItem& item);
    static int64_t getFullSpeedUpDuration(const MergeItem& item);

    // Chests

    bool isChestLockedNow(const MergeCell& cell) const;
    static bool isLockedChestBeingOpened(const MergeCellContent& content);
    static bool isLockedChestOpened(const MergeCellContent& content);
    static std::optional<LockedChestInfo> getLockedChestInfo(const MergeCellContent& content,
                                                             bool isOtherChestBeingOpenedNow);

    // Boosters

    bool canApplySplitBooster(const MergeCell& cell) const;
    bool canApplySuperchargerBooster(const MergeCell& cell) const { return isGenerator(cell); }
    bool canApplyDuplicateBooster(const MergeCell& cell) const;
    bool canApplyBoosterToItem(const MergeCell& boosterCell, const MergeCell& itemCell) const;

    bool isItemSellable(const MergeItem& item) const;
    /// The cell must hold a content. The move engine adds `lockedChestInfo`.
    MergeItemInfo getMergeItemInfo(const MergeCell& cell) const;

    // New contents

    static Ref<MergeCellContent> createCellContent(const MergeItem& item);
    static Ref<MergeCellContent> createBubbleCellContent(const MergeItem& item,
                                                         BlockingLayerType cover);
    /// Gives a content that has no state yet its charges, limit, tag and first request.
    static void prepareToPuttingOnBoard(MergeCellContent& content);
    /// What a merge into this item yields besides it.
    MergeContents getExtraItemsOnMerge(const MergeItem& newItem) const;
    Ref<MergeCellContent> getBubbleReplacement() const;

    // Tasks and mixers

    /// Null while nothing drives the board.
    ITaskController* getTaskController() const;
    bool hasPopUpLogic(const MergeCell& cell) const;
    bool hasItemRequiredForTask(const MergeCell& cell) const;
    bool hasItemRequiredForMixer(const MergeCell& cell) const;
    ItemRequirementState getItemRequirementState(const std::string& itemId) const;
    void onItemsForTasksUpdated(const OrderedSet<std::string>& itemIds);

private:
    void addCoverInfo(const MergeCellContent& content, MergeItemInfo& info) const;

    const MergeItem* experienceItem_;
    const MergeItem* bubbleReplacement_;
    Ref<ITaskControllerAccessor> taskControllerAccessor_;
    Weak<IMergeTableController> tableController_;
};
