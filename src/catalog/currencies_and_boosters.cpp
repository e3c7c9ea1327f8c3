/*
 * Builds the item groups for currencies and boosters as tables of chained calls. A group starts
 * from its level names, and the calls after that write payouts, rarities and flags into levels
 * that already exist. Levels count from 0, so a payout list has to line up with the names above
 * it.
 */
#include "catalog/declaration_words.h"
#include "catalog/group_declaration.h"

namespace catalog {
namespace {

GroupDeclaration currency(std::string id, std::string displayName,
                          const std::vector<LevelName>& names) {
    return GroupDeclaration(std::move(id), std::move(displayName), names)
        .flag(&MergeItem::prohibitAdvertising);
}

struct BoosterLevel {
    std::string name;
    MergeBoosterType type;
    float rarity;
};

/// Two levels of shards, then the boosters that they merge into.
GroupDeclaration booster(std::string id, std::string displayName, std::string shardName,
                         const std::vector<BoosterLevel>& boosters) {
    GroupDeclaration group(std::move(id), std::move(displayName), {{std::move(shardName), 2}});
    // Runs while the group holds only the two shards, so these rarities and allowSelling stay off
    // the boosters appended below.
    group.rarity({6.25f, 12.5f}).flag(&MergeItem::allowSelling);
    for (const BoosterLevel& row : boosters) {
        MergeItem& item = group.levels().emplace_back();
        item.displayName = row.name;
        item.mergeBoosterType = row.type;
        item.rarity = row.rarity;
        item.prohibitSelling = true;
    }
    // Comes after the loop because flag() covers the levels present when it is called, here shards
    // and boosters alike.
    return group.flag(&MergeItem::prohibitAdvertising);
}

} // namespace

// clang-format off
Declarations currencies() {
    using enum MergeConsumableType;
    // Crystals pay from level 2: the piece and the half get no payout, levels 2 to 5 pay 1, 3, 8
    // and 20, and the selling ban starts at the same level. The single rarity given for experience
    // reaches level 0 alone.
    return {
        currency("coins-item", _("Bucks"), {{_("Bucks"), 5}})
            .pays(Coins, 0, {1, 3, 8, 20, 50})
            .flag(&MergeItem::prohibitSelling),
        currency("crystal-item", _("Crystals"),
                 {_("Crystal Piece"), _("Half of Crystal"), _("Crystal"), {_("Crystals"), 3}})
            .pays(Crystals, 2, {1, 3, 8, 20})
            .flag(&MergeItem::prohibitSelling, 2),
        currency("energy-item", _("Energy"),
                 {_("Energy 1"), _("Energy 5"), _("Energy 17"), _("Energy 40"), _("Energy 100")})
            .pays(Energy, 0, {1, 5, 17, 40, 100}),
        currency("xp-item", _("Experience"), {{_("XP"), 5}})
            .pays(Experience, 0, {1, 3, 7, 15, 35})
            .rarity({MergeItem::dollarRarity(0.2f)}),
    };
}

Declarations boosters() {
    using enum MergeBoosterType;
    // Boosters start at level 2, after the shards: the three duplicate rows become levels 2, 3 and
    // 4.
    return {
        booster("booster-split-item", _("Split Booster"), _("Split Booster Shard"), {
            {_("Split Booster"), BreakdownBooster, 25},
        }),
        booster("booster-supercharger-item", _("Supercharger Booster"),
                _("Supercharger Booster Shard"), {
            {_("Supercharger Booster"), SuperchargerBooster, 25},
        }),
        booster("booster-duplicate-item", _("Duplicate Booster"), _("Duplicate Booster Shard"), {
            {_("Common Duplicate Booster"), CommonDuplicateBooster, 18.75f},
            {_("Rare Duplicate Booster"),   RareDuplicateBooster,   37.5f},
            {_("Epic Duplicate Booster"),   EpicDuplicateBooster,   75},
        }),
    };
}
// clang-format on

} // namespace catalog
