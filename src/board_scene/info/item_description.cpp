/*
 * Builds the title and the hint text that describe an item in its present state.
 * ItemDescription::of has hintsFor collect the phrases into Hints, adds the item's custom text,
 * joins the result and takes the title from titleOf. Order matters in hintsFor: the chest comes
 * last, because addChestHints may replace what was gathered before it.
 */
#include "board_scene/info/item_description.h"

#include <fmt/format.h>

#include "board/rules/merge_item_info.h"
#include "catalog/merge_item.h"
#include "core/text/translation.h"

namespace {

struct Hints {
    std::vector<std::string> lines;
    /// Stands on a line of its own, after the others.
    std::string tail;
};

bool isShutChest(const MergeItemInfo& info) {
    const auto& chest = info.lockedChestInfo;
    return chest && (chest->isBeingOpened || chest->canBeOpened);
}

// Later steps wrap the title that earlier ones made, so suffixes add up: a level 3 "Box" that is
// blocked and also a shut chest becomes "Box Level 3 (blocked) (locked)". An Experience item drops
// its own name instead.
std::string titleOf(const MergeItem& item, const MergeItemInfo& info) {
    std::string title = Translation::_(item.displayName);
    if (item.mergeConsumableType == MergeConsumableType::Experience) {
        // The crown is a reward for getting on, not a level of experience.
        title = Translation::_("Level {level} reward", {{"level", item.displayLevel()}});
    } else if (info.hasLevel) {
        title = Translation::_("{item} Level {level}",
                               {{"item", title}, {"level", item.displayLevel()}});
    }
    if (info.isBlocked) {
        title = info.bubbleUnlock ? Translation::_("{item} (in bubble)", {{"item", title}})
                                  : Translation::_("{item} (blocked)", {{"item", title}});
    }
    if (isShutChest(info)) {
        title = Translation::_("{item} (locked)", {{"item", title}});
    }
    return title;
}

std::string boosterHint(MergeBoosterType type) {
    switch (type) {
    case MergeBoosterType::SuperchargerBooster:
        return Translation::_("Drop on generator to get twice more items from it.");
    case MergeBoosterType::BreakdownBooster:
        return Translation::_("Drop on item to split into 3 lower level items.");
    default:
        return Translation::_("Drop on item to duplicate it.");
    }
}

void addChestHints(const LockedChestInfo& chest, Hints& hints) {
    if (chest.isBeingOpened) {
        // Assigning, not appending, drops the merge and tap hints gathered so far; the tail stays.
        hints.lines = {Translation::_("You can speed up the opening or wait until it ends.")};
    } else if (chest.canBeOpened) {
        hints.lines.push_back(Translation::_("PRESS the button on the right to start opening"));
    } else if (chest.blockedByOtherChest && !chest.isOpened) {
        // Replaces both parts, so this sentence stands alone, without even the max-level note.
        hints = {{},
                 Translation::_("You are opening another chest for FREE now. Open this chest with "
                                "the help of crystals or wait till the first chest is ready.")};
    }
}

Hints hintsFor(const MergeItem& item, const MergeItemInfo& info) {
    // A booster gets its own hint and nothing else, whatever the cell's state.
    if (item.mergeBoosterType != MergeBoosterType::None) {
        return {{boosterHint(item.mergeBoosterType)}, {}};
    }
    Hints hints;
    if (info.isBlocked && info.bubbleUnlock) {
        hints.lines.push_back(
            Translation::_("You can destroy the bubble to get this valuable item."));
    } else if (info.isBlocked) {
        hints.lines.push_back(Translation::_("Merge its twin onto it to free it from the web."));
    }
    const bool isProducer = info.producedByInteraction == MergeProducedByInteraction::Click;
    if (isProducer) {
        hints.lines.push_back(Translation::_("TAP to produce new items."));
    }
    if (info.canMerge()) {
        hints.lines.push_back(Translation::_("MERGE two items to create next level item"));
    } else if (info.isMaxLevel && !isProducer) {
        // A generator at its top level still produces: that it merges no further says nothing.
        hints.tail = Translation::_("The item has max level.") + " ";
    }
    if (info.canConsume) {
        hints.lines.push_back(
            Translation::_("TAP to collect {amount}", {{"amount", info.consumeAmount}}));
    }
    if (info.lockedChestInfo) {
        addChestHints(*info.lockedChestInfo, hints);
    }
    return hints;
}

} // namespace

ItemDescription ItemDescription::of(const MergeItem& item, const MergeItemInfo& info) {
    Hints hints = hintsFor(item, info);
    // Custom text joins the other lines and takes the place of the tail.
    if (!item.customInfoText.empty()) {
        hints.lines.push_back(Translation::_(item.customInfoText));
        hints.tail.clear();
    }
    std::string text = fmt::format("{}", fmt::join(hints.lines, " "));
    // Lines "A" and "B" with tail "T" give "A B", a line break and "T"; without lines the tail
    // needs no break before it.
    if (!hints.tail.empty()) {
        text += text.empty() ? hints.tail : "\n" + hints.tail;
    }
    return {titleOf(item, info), text};
}
