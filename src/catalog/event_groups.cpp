/*
 * Declares the groups used by events: the piggy bank, the candies, an episode with three kinds of
 * creator and their products, its signs, mixer and chests, and the Christmas sled. Small helpers
 * wrap the shared builders so that a table row states little more than what differs. Creators
 * yield products, and signs are what the star mixer asks for in exchange for new creators. Groups
 * refer to each other through string ids alone, so an id, and the number of levels behind it, has
 * to agree wherever it appears.
 */
#include "analytics/analytics_types.h"
#include "catalog/declaration_words.h"
#include "catalog/group_declaration.h"

namespace catalog {
namespace {

// These ids are shared by the declarations, draws and chests below. A mistyped literal would still
// compile and simply name another group.
constexpr const char* AWARDS_CREATOR = "zovorozev-event-awards-creator";
constexpr const char* AWARDS = "zovorozev-event-awards-item";
constexpr const char* ICE_CREAM_CREATOR = "zovorozev-event-icecream-creator";
constexpr const char* ICE_CREAM = "zovorozev-event-icecream-item";
constexpr const char* POPCORN_CREATOR = "zovorozev-event-popcorn-creator";
constexpr const char* POPCORN = "zovorozev-event-popcorn-item";
constexpr const char* SIGNS = "zovorozev-event-sign-item";

/// A draw whose weights are given for the levels from 0 upwards.
ProducedGroup byLevel(std::string groupId, std::initializer_list<int> weights) {
    ProducedGroup group{std::move(groupId), {}};
    for (int weight : weights) {
        // The size before the push is the level being added: {15, 10, 10} becomes level 0 with
        // weight 15, then levels 1 and 2 with weight 10. Position alone decides the level, so a
        // row cannot skip one.
        group.levelProbabilityMap.push_back(
            {static_cast<int>(group.levelProbabilityMap.size()), weight});
    }
    return group;
}

// Works on its own copy, so the caller's draw keeps its postProcessor. The group id and the
// weights pass through unchanged.
ProducedGroup webbed(ProducedGroup draw) {
    draw.postProcessor = MergeProducedItems::switchToBlockedItem;
    return draw;
}

/// A group whose items only the event itself hands out and takes back.
GroupDeclaration eventOwned(GroupDeclaration group) {
    return group.flag(&MergeItem::prohibitSelling).flag(&MergeItem::prohibitAdvertising);
}

/// A chain that sells at any level, all of the same rarity.
GroupDeclaration evenChain(std::string id, std::string displayName, float rarity, LevelName name) {
    GroupDeclaration group(std::move(id), std::move(displayName), {std::move(name)});
    // rarity() fills just the levels it is given values for, so a loop is needed to reach them
    // all. Callers can still overwrite levels afterwards, as the awards and the popcorn do for
    // levels 5 and 6.
    for (MergeItem& item : group.levels()) {
        item.rarity = rarity;
    }
    return group.flag(&MergeItem::allowSelling);
}

/// A generator whose top level releases eleven items and is then used up.
GroupDeclaration episodeCreator(std::string id, const std::string& name, int levels,
                                std::string product) {
    // Levels count from 0, so levels - 1 is the top one: a creator with four levels produces at
    // level 3. The levels below it get no production settings.
    return evenChain(std::move(id), name, 10, {name, levels})
        .produces(levels - 1, {.limit = 11, .draw = {only(std::move(product))}});
}

GroupDeclaration mixer(std::string id, const std::string& name, Production production,
                       MergeRequiredItems requiredItems) {
    GroupDeclaration group(std::move(id), name, {name});
    // produces() has to come first: it derives productionRenewals from the refill time and would
    // overwrite RequireItems if it were called later. The reference points into the group's own
    // levels, so add no level while it is in use.
    MergeItem& item = group.produces(0, std::move(production)).level(0);
    item.specialItemType = MergeItem::SpecialItemType::Mixer;
    item.productionRenewals = MergeItem::ProductionRenewals::RequireItems;
    item.productionStartEmpty = true;
    item.requiredItems = std::move(requiredItems);
    return group;
}

// clang-format off
GroupDeclaration piggyGiftChest() {
    // The contents come to six items, matching the count in the row: one crystal item at level 3,
    // then energy at levels 0, 1, 1, 0 and 1. By the currency tables that is worth 3 crystals and
    // 17 energy.
    const auto energy = only("energy-item"), energy2 = only("energy-item", 1);
    GroupDeclaration group = chest("piggy-gift-chest", _("Piggy Gift Chest"), {
        {0, 6, drawnSequence({only("crystal-item", 3), energy, {energy2, 2}, energy, energy2})},
    });
    group.level(0).mergeAbility = MergeItem::MergeAbility::NonMergeable;
    return group.rarity({50});
}

GroupDeclaration starMixer() {
    MergeRequiredItems signs;
    // Ten weights for the ten sign levels, adding up to 100.
    signs.possibleItems = {byLevel(SIGNS, {15, 10, 10, 10, 15, 15, 5, 5, 10, 5})};
    // Requests of one sign each, stored in this order: level 1, then 0, then 2 and so on. Signs
    // are declared with levels 0 to 9, so a number above 9 would name a level that does not exist.
    for (int level : {1, 0, 2, 1, 4, 5, 2, 6, 3, 8}) {
        signs.firstRequirements.push_back({MergeItemId{SIGNS, level}});
    }
    // The weights total 100 across the three groups: 40 for awards, 40 for popcorn and 20 for ice
    // cream, each at level 0.
    const Draw creators = {
        {AWARDS_CREATOR, {{0, 40}}}, {POPCORN_CREATOR, {{0, 40}}}, {ICE_CREAM_CREATOR, {{0, 20}}}};
    return mixer("zovorozev-event-mixer", _("Zovorozev Star"), {.batch = 11, .draw = creators}, signs)
        .rarity({5})
        .flag(&MergeItem::prohibitAdvertising)
        .flag(&MergeItem::allowBubble);
}

// A weight's place in its row is its level, so a row must not be longer than the group it names.
// Levels past the end of a row, such as level 5 of jewelry-item, are not among the possible items.
// The row totals differ, 67 for makeup-item and 18 for tablesetting-item, so a weight is not a
// percentage.
Draw createPossibleItemsList() {
    return {
        byLevel("makeup-item",                 {10, 10, 15, 15, 15, 2}),
        byLevel("spa-item",                    {10, 15, 15, 5,  5,  2}),
        byLevel("clothes-item",                {10, 10, 15, 15, 10, 10}),
        byLevel("boutique-bag-item",           {15, 15, 15, 5,  5,  3}),
        byLevel("decor-item",                  {10, 10, 15, 5,  3,  2}),
        byLevel("furniture-item",              {10, 10, 10, 10, 5,  5}),
        byLevel("lamps-item",                  {10, 10, 10, 5,  5,  5}),
        byLevel("shoes-item",                  {10, 10, 10, 5,  5,  5}),
        byLevel("hair-styling-equipment-item", {10, 10, 10, 10, 5,  5}),
        byLevel("hair-styling-tools-item",     {10, 10, 10, 5,  5,  5}),
        byLevel("jewelry-item",                {10, 5,  2,  1,  1}),
        byLevel("hats-item",                   {10, 10, 10, 10, 5,  5}),
        byLevel("sunglasses-item",             {10, 10, 5,  2,  1}),
        byLevel("video-item",                  {10, 10, 10, 5,  3,  2}),
        byLevel("carriers-item",               {10, 10, 10, 5,  3,  2,  1}),
        byLevel("directors-gear-item",         {10, 5,  5,  2,  1}),
        byLevel("houseplants-item",            {10, 10, 5,  5,  3,  2}),
        byLevel("butterflies-item",            {5,  5,  5,  3,  2,  1}),
        byLevel("trees-item",                  {10, 10, 5,  2,  2}),
        byLevel("fruits-item",                 {5,  2,  2,  1,  1}),
        byLevel("soup-item",                   {10, 5,  3,  2,  1}),
        byLevel("tablesetting-item",           {10, 5,  2,  1}),
    };
}

GroupDeclaration christmasSled() {
    MergeRequiredItems wishes;
    // The minimum and the maximum are equal, which fixes the number of different items at two.
    wishes.minDifferentItems = 2;
    wishes.maxDifferentItems = 2;
    wishes.useOnlyActiveGenerators = true;
    wishes.possibleItems = createPossibleItemsList();

    // The draw stays empty, so no produced item is declared; what the player earns is named by
    // mergeConsumableType below.
    GroupDeclaration group = mixer("christmas-mixer", _("Christmas Sled"),
        {.mode = MergeItem::ProductionMode::EmptySpaceProduction, .draw = {}}, wishes);
    MergeItem& sled = group.level(0);
    sled.mergeAbility = MergeItem::MergeAbility::NonMergeable;
    // Set directly rather than through pays(), which would also write an amount; consumableAmount
    // keeps its default.
    sled.mergeConsumableType = MergeConsumableType::ChristmasLollipop;
    sled.customInfoText = _("Put requested items to earn candies.");
    sled.hideInfoButton = true;
    sled.mixerAnalyticsInfo = {MissionType::ChristmasEventMixer, "christmas.mixer.{id}"};
    return group;
}

// In the episode's chests c(n) is level n of the creator and i(n) level n of what it produces.
GroupDeclaration awardsChest() {
    // The creator has levels 0 to 3 and the awards 0 to 6, which bounds the arguments of c and i.
    // The lists hold 5, 11 and 23 entries, equal to the counts beside them. Change both together,
    // because chest() takes the count as batch and limit without measuring the list.
    const auto c = [](int level) { return only(AWARDS_CREATOR, level); };
    const auto i = [](int level) { return only(AWARDS, level); };
    return chest("zovorozev-event-awards-chest-gift", _("Awards Chest"), {
        {2_h, 5,  sequence({c(1), i(4), c(2), i(3), c(2)})},
        {4_h, 11, sequence({c(0), c(0), i(5), c(3), i(4), c(0), c(3), c(0), i(0), c(0), c(2)})},
        {8_h, 23, sequence({only("hair-tools-creator", 1),
                            c(3), c(2), c(0), c(2), i(5), c(2), c(0), i(4), c(0), c(1), c(0),
                            i(5), i(2), c(0), i(1), c(2), i(3), i(1), i(4), c(1), c(2), c(1)})},
    }).rarity({50});
}

GroupDeclaration iceCreamChest() {
    // This creator has three levels, one fewer than the other two, so c goes no higher than 2
    // here, and i stops at 4.
    const auto c = [](int level) { return only(ICE_CREAM_CREATOR, level); };
    const auto i = [](int level) { return only(ICE_CREAM, level); };
    return chest("zovorozev-event-icecream-chest-gift", _("Ice Cream"), {
        {2_h, 5,  sequence({i(0), c(1), i(1), c(2), c(0)})},
        {4_h, 11, sequence({c(1), c(2), i(4), c(1), c(2), c(1), i(3), c(0), i(4), c(0), c(1)})},
        {8_h, 23, sequence({c(1), c(2), i(4), c(1), c(2), c(0), i(2), i(3), c(1), c(2), i(1), c(2),
                            c(1), c(0), i(4), c(1), c(0), i(2), c(2), c(1), c(0), i(3), c(1)})},
    }).rarity({50});
}

GroupDeclaration popcornChest() {
    const auto c = [](int level) { return only(POPCORN_CREATOR, level); };
    const auto i = [](int level) { return only(POPCORN, level); };
    // The single rarity value at the end goes to level 0; the chests that take 4 and 8 hours keep
    // their default.
    return chest("zovorozev-event-popcorn-chest-gift", _("Popcorn Chest"), {
        {2_h, 5,  sequence({i(0), c(3), i(4), c(0), c(2)})},
        {4_h, 11, sequence({c(3), c(2), c(0), i(5), c(0), i(4), c(0), c(2), i(0), c(1), c(3)})},
        {8_h, 23, sequence({c(0), c(3), i(2), c(1), i(3), c(2), i(4), c(0), c(3), c(0), i(1), i(5),
                            c(3), c(0), c(2), i(3), c(1), c(2), c(3), i(5), c(2), c(0), c(1)})},
    }).rarity({50});
}

// An even draw between two levels of one group. It belongs in a drawnSequence(), since sequence()
// would keep the first level and drop the other.
ProducedGroup either(const char* groupId, int level, int otherLevel) {
    return {groupId, {{level, 50}, {otherLevel, 50}}};
}

} // namespace

Declarations eventGroups() {
    using enum MergeConsumableType;
    // The same group appears twice, giving level 0 a weight of 75 and level 1 a weight of 25. Both
    // candy bowls use this draw, while the small bag yields level 0 alone.
    const Draw mixedCandies = {{"halloween-candy-item", {{0, 75}}},
                               {"halloween-candy-item", {{1, 25}}}};
    // Piggies pay only at level 2, where the amount is 2. Of the four cashboxes only level 3
    // produces, 50 signs a batch with a refill of 3 hours. The cash register's nine weights repeat
    // 70, 20, 10 over levels 0 to 8 and total 300. Each web chest lists four entries that make
    // five items, as the first counts twice; five is the fixed size that webChest() declares. The
    // event coins pay Tickets, not Coins.
    return {
        piggyGiftChest(),
        eventOwned({"piggy-creator", _("Piggy Bank"), {_("Piggy Bank")}})
            .produces(0, {.mode = MergeItem::ProductionMode::FreeProduction, .batch = 21,
                          .refill = 26_min, .draw = {only("piggy-item")}}),
        eventOwned({"piggy-item", _("Piggies"), {_("Piglet"), _("Piggy"), _("Pig")}})
            .pays(PiggyBank, 2, {2}),

        eventOwned({"halloween-candy-item", _("Candies"), {{_("Candy"), 5}}})
            .pays(Candies, 0, {1, 3, 7, 15, 32}),
        generator("halloween-creator", _("Halloween Bags"), 0,
                  {_("Small Candy Bag"), {_("Candy Bowl"), 2}}, {
            {0, 19, 10_min, {only("halloween-candy-item")}},
            {1, 41, 10_min, mixedCandies},
            {2, 99, 10_min, mixedCandies},
        }),

        episodeCreator(AWARDS_CREATOR, _("Award Display"), 4, AWARDS),
        evenChain(AWARDS, _("Awards"), 5, {_("Award"), 7}).rarity({5, 5, 5, 5, 5, 0.5f, 0.25f}),
        episodeCreator(ICE_CREAM_CREATOR, _("Ice Cream Fridge"), 3, ICE_CREAM),
        evenChain(ICE_CREAM, _("Ice Cream"), 5, {_("Ice Cream"), 5}),
        starMixer(),
        episodeCreator(POPCORN_CREATOR, _("Popcorn Machine"), 4, POPCORN),
        evenChain(POPCORN, _("Popcorn"), 5, {_("Popcorn"), 7}).rarity({5, 5, 5, 5, 5, 0.5f, 0.25f}),
        generator("zovorozev-event-sign-creator", _("Cashboxes"), 30, {{_("Cashbox"), 4}}, {
            {3, 50, 3_h, {only(SIGNS)}},
        }),
        evenChain(SIGNS, _("Sign"), 1, {_("Sign"), 10}),
        generator("zovorozev-event-sign-web-creator", _("Cash Register"), 0, {_("Cash Register")}, {
            {0, 11, 2_h, {webbed(byLevel(SIGNS, {70, 20, 10, 70, 20, 10, 70, 20, 10}))}},
        }),
        awardsChest(),
        iceCreamChest(),
        popcornChest(),
        webChest("zovorozev-event-chest-web-awards", _("Web Awards Chest"),
                 {{only(AWARDS), 2}, either(AWARDS, 0, 1), either(AWARDS, 2, 4), only(AWARDS)}),
        webChest("zovorozev-event-chest-web-ice-cream", _("Web Ice Cream Chest"),
                 {{only(ICE_CREAM), 2}, either(ICE_CREAM, 0, 1), either(ICE_CREAM, 0, 2),
                  only(ICE_CREAM)}),
        webChest("zovorozev-event-chest-web-popcorn", _("Web Popcorn Chest"),
                 {{only(POPCORN), 2}, either(POPCORN, 0, 1), either(POPCORN, 2, 4),
                  only(POPCORN, 3)}),
        eventOwned({"zovorozev-event-coins-item", _("Zovorozev Coins"), {{_("Zovorozev Coin"), 5}}})
            .pays(Tickets, 0, {1, 3, 8, 20, 50}),

        christmasSled(),
    };
}
// clang-format on

} // namespace catalog
