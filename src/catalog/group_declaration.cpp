/*
 * Builds groups of merge items level by level. A group gets its levels from runs of names, and
 * chained setters then write rarity, flags, production and payouts into them. The free functions
 * stack on top: a generator is a chain with producing levels, a chest makes one level per row, and
 * a web chest is a one-level chest with blocked contents. Levels must exist before a setter
 * reaches them, because the setters add none.
 */
#include "catalog/group_declaration.h"

namespace catalog {

using ProductionMode = MergeItem::ProductionMode;
using ProductionRenewals = MergeItem::ProductionRenewals;

GroupDeclaration::GroupDeclaration(std::string id, std::string displayName,
                                   const std::vector<LevelName>& names)
    : id_(std::move(id)), displayName_(std::move(displayName)) {
    // Each run adds count levels of the same name: one bag followed by a bowl with count 2 gives
    // levels 0, 1 and 2.
    for (const LevelName& run : names) {
        for (int i = 0; i < run.count; ++i) {
            levels_.emplace_back().displayName = run.name;
        }
    }
}

MergeItem& GroupDeclaration::level(int level) {
    // at() is checked, so a row for an undeclared level throws std::out_of_range instead of
    // writing past the end.
    return levels_.at(level);
}

GroupDeclaration& GroupDeclaration::rarity(std::initializer_list<float> byLevel) {
    // A list shorter than the group leaves the higher levels untouched.
    int next = 0;
    for (float rarity : byLevel) {
        level(next++).rarity = rarity;
    }
    return *this;
}

GroupDeclaration& GroupDeclaration::flag(bool MergeItem::* flag, int first, int last) {
    // last is inclusive. TOP means the highest level present at the time of the call, so levels
    // added later stay unmarked.
    const int end = last == TOP ? static_cast<int>(levels_.size()) : last + 1;
    for (int i = first; i < end; ++i) {
        level(i).*flag = true;
    }
    return *this;
}

GroupDeclaration& GroupDeclaration::produces(int producingLevel, Production production) {
    MergeItem& item = level(producingLevel);
    item.productionMode = production.mode;
    // Replaces whatever renewal mode the level had, so a special mode must be set after this call.
    item.productionRenewals = production.refill > 0 ? ProductionRenewals::TimeConstrained
                                                    : ProductionRenewals::NoConstrains;
    item.productionItemsInBatch = production.batch;
    item.productionBatchRespawn = production.refill;
    item.productionLimit = production.limit;
    item.producedItems = MergeProducedItems::weighted(std::move(production.draw));
    return *this;
}

GroupDeclaration& GroupDeclaration::pays(MergeConsumableType type, int first,
                                         std::initializer_list<int> amounts) {
    // first moves up with each amount: starting at 2, amounts 1 and 3 go to levels 2 and 3.
    for (int amount : amounts) {
        MergeItem& item = level(first++);
        item.mergeConsumableType = type;
        item.consumableAmount = amount;
    }
    return *this;
}

GroupDeclaration chain(std::string id, std::string displayName, float rarity,
                       const std::vector<LevelName>& names) {
    return GroupDeclaration(std::move(id), std::move(displayName), names).rarity({rarity});
}

GroupDeclaration generator(std::string id, std::string displayName, float rarity,
                           const std::vector<LevelName>& names,
                           const std::vector<GeneratorLevel>& producingLevels) {
    GroupDeclaration group = chain(std::move(id), std::move(displayName), rarity, names);
    // Levels without a row keep their default production settings.
    for (const GeneratorLevel& row : producingLevels) {
        group.produces(row.level, {.batch = row.batch, .refill = row.refill, .draw = row.draw});
    }
    return group;
}

ProducedGroup only(std::string groupId, int level) {
    return {std::move(groupId), {{level, 100}}};
}

ChestEntry::ChestEntry(const ProducedGroup& draw, int times) : draw(draw), times(times) {}
ChestEntry::ChestEntry(const ChestEntry& other) = default;
ChestEntry::~ChestEntry() = default;

MergeProducedItems sequence(const ChestContents& contents) {
    std::vector<ProducedFixedItem> items;
    for (const auto& [draw, times] : contents) {
        // Keeps the first level of the draw and drops its weights and postProcessor, so it suits
        // draws made by only(). The level map must not be empty.
        items.insert(items.end(), times, {draw.groupId, draw.levelProbabilityMap.front().level});
    }
    return MergeProducedItems::sequence(std::move(items));
}

MergeProducedItems drawnSequence(const ChestContents& contents) {
    std::vector<ProducedGroup> draws;
    for (const auto& [draw, times] : contents) {
        // Copies whole draws, weights and postProcessor included, once for each repeat.
        draws.insert(draws.end(), times, draw);
    }
    return MergeProducedItems::drawnSequence(draws);
}

GroupDeclaration chest(std::string id, const std::string& displayName,
                       const std::vector<ChestLevel>& levels, ShineColor shine) {
    GroupDeclaration group(std::move(id), displayName,
                           {{displayName, static_cast<int>(levels.size())}});
    int next = 0;
    for (const ChestLevel& row : levels) {
        MergeItem& item = group.level(next++);
        item.productionMode = ProductionMode::FreeProduction;
        item.productionRenewals = row.opensIn > 0 ? ProductionRenewals::TimeConstrainedLockedChest
                                                  : ProductionRenewals::NoConstrains;
        item.productionBatchRespawn = row.opensIn;
        // Batch and limit are the same number, so one batch uses up the whole limit.
        item.productionItemsInBatch = row.items;
        item.productionLimit = row.items;
        item.producedItems = row.contents;
        item.highlightColor = {shine.red / 255.f, shine.green / 255.f, shine.blue / 255.f, 1.f};
    }
    return group.flag(&MergeItem::prohibitAdvertising);
}

GroupDeclaration webChest(std::string id, const std::string& displayName, ChestContents contents) {
    constexpr ShineColor WEB_SHINE{125, 232, 255};
    constexpr int WEB_CHEST_ITEMS = 5;

    // Must run before drawnSequence(), which copies the draws. The list was passed by value, so
    // the caller's stays unchanged. sequence() would not do here, as it drops the postProcessor.
    for (ChestEntry& entry : contents) {
        entry.draw.postProcessor = MergeProducedItems::switchToBlockedItem;
    }
    return chest(std::move(id), displayName, {{0, WEB_CHEST_ITEMS, drawnSequence(contents)}},
                 WEB_SHINE)
        .rarity({MergeItem::dollarRarity(1)})
        .flag(&MergeItem::allowSelling);
}

} // namespace catalog
