/*
 * Declares the gift chests as tables with one row for each level. The rows pass through chest(),
 * which turns them into levels that open at once or after a wait. Contents are a single weighted
 * draw, a fixed list, or a list whose entries are drawn by weight. The item count is written by
 * hand next to the contents, and chest() does not compare the two. Rarities fill in from level 0,
 * so a chest with a single value sets its first level only.
 */
#include "catalog/declaration_words.h"
#include "catalog/group_declaration.h"

// Rows are: opening time, number of items, contents. In the contents `part` and `part2` are the
// first two levels of the chest's generator, and {entry, n} repeats an entry n times.
namespace catalog {
namespace {

// chest() locks a level only when its opening time is above zero, so 0 gives one without a wait.
constexpr int64_t INSTANT = 0;
// Channels run from 0 to 255. chest() divides them by 255, so red 255 becomes 1.0 and green 189
// about 0.74.
constexpr ShineColor WARM_SHINE{255, 189, 125};
constexpr ShineColor CRYSTAL_SHINE{253, 253, 125};

MergeProducedItems random(ProducedGroup draw) {
    // One draw is the whole contents, so the number of items comes solely from the count in the
    // row.
    return MergeProducedItems::weighted({std::move(draw)});
}

// clang-format off
GroupDeclaration energyChest() {
    // The weights of each row total 100. Level 0 falls from 85 to 80 to 75 as the chest grows, and
    // level 2 appears from the second row on.
    return chest("chest-gift-energy", _("Energy Chest"), {
        {INSTANT, 5,  random({"energy-item", {{0, 85}, {1, 15}}})},
        {INSTANT, 11, random({"energy-item", {{0, 80}, {1, 15}, {2, 5}}})},
        {INSTANT, 23, random({"energy-item", {{0, 75}, {1, 20}, {2, 5}}})},
    }, WARM_SHINE).rarity({50, 50, 50});
}

GroupDeclaration crystalsChest() {
    // Levels 0 and 1 of crystal-item carry no payout, so most of the weight goes to items that
    // must be merged first: 95 of 100 in the smallest chest, 90 in the largest. Level 3, worth 3
    // crystals, starts in the second row with weight 2.
    return chest("chest-gift-crystals", _("Crystals Chest"), {
        {INSTANT, 5,  random({"crystal-item", {{0, 75}, {1, 20}, {2, 5}}})},
        {INSTANT, 11, random({"crystal-item", {{0, 63}, {1, 30}, {2, 5}, {3, 2}}})},
        {INSTANT, 23, random({"crystal-item", {{0, 50}, {1, 40}, {2, 5}, {3, 5}}})},
    }, CRYSTAL_SHINE).rarity({50, 50, 50});
}

GroupDeclaration boostersChest() {
    // Levels 0 and 1 of a booster group are its shards, so split2 and charger2 are the second
    // shard stage, one level below the booster itself.
    const auto split = only("booster-split-item"), split2 = only("booster-split-item", 1);
    const auto charger = only("booster-supercharger-item");
    const auto charger2 = only("booster-supercharger-item", 1);
    return chest("chest-gift-boosters", _("Boosters Chest"), {
        {INSTANT, 5,  sequence({split, charger2, split2, {charger, 2}})},
        {INSTANT, 11, sequence({split, charger2, {split, 2}, {charger, 2},
                                split, charger2, {split, 2}, {charger, 2}})},
    }, WARM_SHINE).rarity({50, 50});
}

GroupDeclaration levelUpChest() {
    // Each name stands for level 0 of its generator, except energy, which is level 1 of its group
    // and pays 5.
    const auto clothes = only("clothes-creator"), furniture = only("furniture-creator");
    const auto makeup = only("makeupspa-creator"), decor = only("homedecor-creator");
    const auto shoes = only("shoes-creator"), energy = only("energy-item", 1);
    GroupDeclaration group = chest("chest-gift-levelup", _("Level Up Chest"), {
        {45_min, 5,  sequence({clothes, energy, furniture, makeup, energy})},
        {2_h,    11, sequence({clothes, decor, makeup, clothes, furniture, makeup, decor, shoes,
                               furniture, energy, shoes})},
    });
    // chest() gives all levels the chest's own name, so both are renamed here.
    group.level(0).displayName = _("Small Level Up Chest");
    group.level(1).displayName = _("Big Level Up Chest");
    // hideInCreatedFrom starts at level 1, so it marks the big chest and not the small one.
    return group.rarity({50, 250}).flag(&MergeItem::hideInCreatedFrom, 1);
}

// Serves two chests that differ only in id and name, so an edit to the rows changes both.
GroupDeclaration makeupChest(std::string id, const std::string& displayName) {
    const auto part = only("makeupspa-creator"), part2 = only("makeupspa-creator", 1);
    // Two levels at 70 and 30, which is why the rows use drawnSequence(): sequence() would take
    // the first level listed and give level 0 each time.
    const ProducedGroup makeup = {"makeup-item", {{0, 70}, {1, 30}}};
    // Repeats count towards the row's total: part, part2, part and two makeup items make 5. The
    // flag's range includes both ends, so 0 to 0 bars only the instant chest from selling.
    return chest(std::move(id), displayName, {
        {INSTANT, 5,  drawnSequence({part, part2, part, {makeup, 2}})},
        {1_h,     11, drawnSequence({{part, 3}, {makeup, 2}, {part, 2}, {makeup, 3}, part2})},
        {3_h,     23, drawnSequence({part, part2, part, {makeup, 2}, {part, 2}, {makeup, 3}, part2,
                                     {part, 3}, part2, makeup, part, {makeup, 4}, part, makeup})},
    }).rarity({25}).flag(&MergeItem::prohibitSelling, 0, 0);
}

GroupDeclaration shoesChest() {
    const auto part = only("shoes-creator"), part2 = only("shoes-creator", 1);
    const auto box = only("shoe-box-item");
    // In the last row 2 + 1 + 7 + 1 + 4 + 1 + 1 + 4 + 1 + 1 makes 23. Lengthening a run means
    // raising the count as well, or the limit stays below the list's length.
    return chest("chest-gift-shoes-creator", _("Shoes Chest"), {
        {1_h, 5,  sequence({{part, 2}, part2, {part, 2}})},
        {4_h, 11, sequence({{part, 2}, box, {part, 7}, part2})},
        {5_h, 23, sequence({{part, 2}, box, {part, 7}, part2, {part, 4}, part2, box, {part, 4}, box,
                            part2})},
    }).rarity({60});
}

GroupDeclaration hatsChest() {
    const auto part = only("hats-creator"), part2 = only("hats-creator", 1);
    // Besides its own line the chest hands out level 0 of the sunglasses generator, once in each
    // of the two larger rows.
    const auto hat = only("hats-item"), glassesCase = only("sunglasses-creator");
    return chest("chest-gift-hats-creator", _("Hats Chest"), {
        {1_h, 5,  sequence({{part, 4}, part2})},
        {4_h, 11, sequence({{part, 4}, part2, {part, 4}, glassesCase, part})},
        {8_h, 23, sequence({{part, 2}, hat, {part, 7}, part2, {part, 4}, part2, hat, {part, 4},
                            glassesCase, part2})},
    }).rarity({75});
}

GroupDeclaration furnitureChest() {
    const auto part = only("furniture-creator"), part2 = only("furniture-creator", 1);
    const auto chair = only("furniture-item");
    // The lists keep the order written, so part2 stands fifth in both smaller chests, after four
    // level 0 parts.
    return chest("chest-gift-furniture", _("Furniture Chest"), {
        {45_min, 5,  sequence({{part, 4}, part2})},
        {3_h,    11, sequence({{part, 4}, part2, {part, 4}, chair, part})},
        {6_h,    23, sequence({{part, 2}, chair, {part, 7}, part2, {part, 4}, part2, chair,
                               {part, 4}, chair, part2})},
    }).rarity({40});
}

GroupDeclaration jewelryChest() {
    // No second generator level is used here, and the counts are 4, 10 and 22. They follow from
    // the lists, as 2 + 1 + 1 makes 4, so do not align them with the 5, 11 and 23 of the
    // neighbours.
    const auto part = only("jewelry-creator"), jewel = only("jewelry-item");
    return chest("chest-gift-jewelry-creator", _("Jewelry Chest"), {
        {1_h, 4,  sequence({{part, 2}, jewel, part})},
        {4_h, 10, sequence({{part, 2}, jewel, {part, 2}, jewel, {part, 2}, jewel, part})},
        {8_h, 22, sequence({{part, 2}, jewel, {part, 2}, jewel, {part, 4}, jewel, part, jewel, part,
                            jewel, {part, 5}, {jewel, 2}})},
    }).rarity({70});
}

GroupDeclaration clothesChest() {
    const auto part = only("clothes-creator"), part2 = only("clothes-creator", 1);
    const auto shirt = only("clothes-item"), bag = only("boutique-bag-item");
    // In the largest row the first twenty items are parts and shirts; two bags and one part2 bring
    // it to 23.
    return chest("chest-gift-clothes-creator", _("Clothes Chest"), {
        {30_min, 5,  sequence({{part, 2}, part2, {part, 2}})},
        {3_h,    11, sequence({{part, 2}, part2, {part, 2}, shirt, {part, 5}})},
        {6_h,    23, sequence({{part, 2}, shirt, {part, 2}, shirt, {part, 6}, shirt, {part, 7},
                               {bag, 2}, part2})},
    }).rarity({30});
}

GroupDeclaration homeDecorChest() {
    const auto part = only("homedecor-creator"), part2 = only("homedecor-creator", 1);
    const auto decor = only("decor-item");
    // Follows the clothes chest's pattern with decor in place of both shirt and bag, so the
    // largest row holds five decor items: three single ones and the final pair.
    return chest("chest-gift-homedecor-creator", _("Home Decor Chest"), {
        {45_min, 5,  sequence({{part, 2}, part2, {part, 2}})},
        {3_h,    11, sequence({{part, 2}, part2, {part, 2}, decor, {part, 5}})},
        {6_h,    23, sequence({{part, 2}, decor, {part, 2}, decor, {part, 6}, decor, {part, 7},
                               {decor, 2}, part2})},
    }).rarity({50});
}

GroupDeclaration hairToolsChest() {
    const auto part = only("hair-tools-creator"), part2 = only("hair-tools-creator", 1);
    const auto comb = only("hair-styling-equipment-item");
    // The largest row holds 17 parts, 3 of part2 and 3 combs, 23 in all.
    return chest("chest-gift-hair-tools-creator", _("Hair Tools Chest"), {
        {2_h, 5,  sequence({{part, 2}, part2, {part, 2}})},
        {4_h, 11, sequence({{part, 9}, comb, part2})},
        {8_h, 23, sequence({{part, 7}, comb, {part, 2}, part2, {part, 4}, part2, comb, {part, 4},
                            comb, part2})},
    }).rarity({70});
}

GroupDeclaration camerasChest() {
    const auto part = only("cameras-creator"), part2 = only("cameras-creator", 1);
    const auto radio = only("directors-gear-item");
    return chest("chest-gift-cameras-creator", _("Cameras Chest"), {
        {2_h, 5,  sequence({{part, 4}, part2})},
        {4_h, 11, sequence({{part, 4}, part2, {part, 4}, radio, part})},
        {8_h, 23, sequence({{part, 10}, part2, {part, 4}, part2, radio, {part, 4}, radio, part2})},
    }).rarity({75, 50, 50});
}

GroupDeclaration plantsChest() {
    const auto part = only("plants-creator"), part2 = only("plants-creator", 1);
    const auto tree = only("trees-item");
    // Levels 1 and 2 are given their 50 explicitly, because a lone 90 would leave them at the
    // default.
    return chest("chest-gift-plants-creator", _("Plants Chest"), {
        {2_h, 5,  sequence({{part, 4}, part2})},
        {4_h, 11, sequence({tree, {part, 3}, part2, {part, 4}, tree, part})},
        {8_h, 23, sequence({{part, 10}, part2, {part, 4}, part2, tree, {part, 4}, tree, part2})},
    }).rarity({90, 50, 50});
}

GroupDeclaration kitchenwareChest() {
    const auto part = only("kitchenware-creator"), part2 = only("kitchenware-creator", 1);
    // Both are levels of one group, 0 and 1, so the chest's extras belong to the same merge chain.
    const auto spoon = only("tablesetting-item"), fork = only("tablesetting-item", 1);
    return chest("chest-gift-kitchenware-creator", _("Kitchenware Chest"), {
        {2_h, 5,  sequence({{part, 2}, part2, {part, 2}})},
        {4_h, 11, sequence({{part, 3}, fork, {part, 5}, spoon, part2})},
        {8_h, 23, sequence({{part, 6}, fork, spoon, {part, 2}, part2, {part, 4}, part2, spoon,
                            {part, 4}, spoon, part2})},
    }).rarity({95});
}
// clang-format on

} // namespace

// The builders above only return their group, so a new chest has to be added to this list by hand.
Declarations giftChests() {
    return {
        energyChest(),    levelUpChest(),
        crystalsChest(),  makeupChest("chest-gift-makeupspa-creator", _("Makeup & Spa Chest")),
        shoesChest(),     hatsChest(),
        furnitureChest(), jewelryChest(),
        clothesChest(),   homeDecorChest(),
        hairToolsChest(), camerasChest(),
        plantsChest(),    kitchenwareChest(),
        boostersChest(),  makeupChest("chest-gift-cleaning-creator", _("Cleaning Chest")),
    };
}

} // namespace catalog
