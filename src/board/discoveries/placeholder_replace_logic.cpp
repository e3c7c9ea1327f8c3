/*
 * Turns placeholder ids in rewards into serialized ids of real items. The special merge pack id is
 * looked up afresh on each call, while another id goes first to placeholderReplaceCache_ and only
 * on a miss to chooseChest, whose result is stored. A chest comes from DiscoveriesManager, either
 * by walking back through the generators the player knows or from the prizes for missing ones,
 * with DEFAULT_CHEST when nothing fits.
 */
#include "board/discoveries/placeholder_replace_logic.h"

#include "board/discoveries/discoveries_manager.h"
#include "board/rules/merge_rules.h"
#include "catalog/items_list.h"
#include "economy/monetization/sales_status.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"

namespace {

constexpr const char* DEFAULT_CHEST = "chest-gift-makeupspa-creator";
/// The first holds several generators; the second is a retired twin of the makeup chest.
constexpr std::string_view IGNORED_CHESTS[] = {"chest-gift-levelup", "chest-gift-cleaning-creator"};

/// One timed generator of each group that the player knows, in the order of discovery.
MergeItems knownGenerators() {
    OrderedSet<std::string> groups;
    MergeItems generators;
    for (const std::string& id : DiscoveriesManager::Instance().knownItems()) {
        const MergeItem* item = ItemsList::Instance().getItemById(id);
        // The insert comes last, so that only an item that passed the other tests claims its
        // group. Were it first, a plain item could shut out the generator of its group.
        if (item && MergeRules::isGenerator(*item) &&
            item->productionRenewals == MergeItem::ProductionRenewals::TimeConstrained &&
            groups.insert(item->groupId)) {
            generators.push_back(item);
        }
    }
    return generators;
}

// Walks from the group discovered latest to the earliest and takes the first fitting source chest.
// Only the chest's group is kept: a source of level 2 still gives level 0 when 0 is asked for.
MergeItemId getLastOpenedGeneratorChestId(int level) {
    const MergeItems generators = knownGenerators();
    for (auto generator = generators.rbegin(); generator != generators.rend(); ++generator) {
        for (const MergeItem* source :
             DiscoveriesManager::Instance().getItemDependency(**generator).createdFrom) {
            if (MergeRules::isLockedChestType(*source) &&
                !Lists::contains(IGNORED_CHESTS, source->groupId)) {
                return {source->groupId, level};
            }
        }
    }
    return {DEFAULT_CHEST, level};
}

MergeItemId getMissingGeneratorChestId(int level) {
    for (const MergeItem* prize : DiscoveriesManager::Instance().getMissingGeneratorOfferPrizes()) {
        if (prize->level == level) {
            return MergeItemId::create(*prize);
        }
    }
    return {DEFAULT_CHEST, level};
}

/// The item that the special merge pack's sale offered last, or else a mascara.
std::string getSpecialMergePackItemId() {
    return Provided<ISalesStatus>::get().specialMergePackItem().value_or(
        MergeItemId{"makeup-item", 5}.serializeId());
}

std::optional<MergeItemId> chooseChest(std::string_view placeholder) {
    using Logic = PlaceholderReplaceLogic;
    constexpr std::string_view MISSING_BY_LEVEL[] = {Logic::MISSING_GENERATOR_CHEST_0,
                                                     Logic::MISSING_GENERATOR_CHEST_1,
                                                     Logic::MISSING_GENERATOR_CHEST_2};
    if (placeholder == Logic::NEXT_GENERATOR_CHEST) {
        return getLastOpenedGeneratorChestId(0);
    }
    // The position in the array is the level, so its order matters: missing-generator-chest:1
    // gives 1. An unknown id gives a negative index and so no chest.
    const int level = Lists::indexOf(MISSING_BY_LEVEL, placeholder);
    return level < 0 ? std::nullopt : std::optional(getMissingGeneratorChestId(level));
}

} // namespace

std::optional<std::string>
PlaceholderReplaceLogic::tryReplaceSerializeId(std::string_view serializeId) {
    if (serializeId == SPECIAL_MERGE_PACK_ITEM) {
        return getSpecialMergePackItemId();
    }
    const std::string placeholder(serializeId);
    if (const std::string* chosen = placeholderReplaceCache_.find(placeholder)) {
        return *chosen;
    }
    if (const std::optional<MergeItemId> chest = chooseChest(placeholder)) {
        // DEFAULT_CHEST is stored like any other choice, so a generator discovered later does not
        // change an id already resolved.
        return placeholderReplaceCache_.set(placeholder, chest->serializeId());
    }
    return std::nullopt;
}
