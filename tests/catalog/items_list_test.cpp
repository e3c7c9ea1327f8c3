/*
 * Checks the shipped catalog as data: its groups and ids, the pictures, the production limits, and
 * the items that producers give. Most tests walk the live items, leaving out the levels of retired
 * groups, which all stand for one shared item. Weighted producers are drawn from many times and
 * compared with their weights, while sequences are checked position by position. The last test
 * writes out what items pay and sell for and compares the text with the server's file, so a
 * catalog change has to be carried over there.
 */
#include "board/discoveries/item_dependency_graph.h"
#include "board/items/merge_item_extension.h"
#include "board/model/merge_cell_content.h"
#include "board/ui/all_merge_items_rendering.h"
#include "catalog/items_list.h"
#include "platform/base/files.h"
#include "platform/render/sprite.h"
#include "support/game_test.h"
#include "support/open_board.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <map>

namespace {

using CatalogTest = GameTest;

// A retired group lists an item that belongs to another group, so comparing the item's own groupId
// with the listing group drops it. The shared item still appears once, through its own group.
MergeItems liveItems() {
    MergeItems items;
    for (const MergeItemGroup& group : ItemsList::Instance().itemGroups()) {
        std::ranges::copy_if(group.items, std::back_inserter(items),
                             [&](const MergeItem* item) { return item->groupId == group.id; });
    }
    return items;
}

TEST_F(CatalogTest, RetiredGroupsKeepTheirLevelsAndResolveToTheFirstItem) {
    const ItemsList& catalog = ItemsList::Instance();
    const MergeItem* first = catalog.getItem("makeup-item", 0);
    const auto isRetired = [&](const MergeItemGroup& group) {
        // Retired means that every level is the shared first item. std::ranges::count is signed,
        // hence ssize and not size.
        return std::ranges::count(group.items, first) == std::ssize(group.items);
    };
    EXPECT_EQ(catalog.itemGroups().size(), 104u);
    EXPECT_EQ(std::ranges::count_if(catalog.itemGroups(), isRetired), 9);
    EXPECT_EQ(catalog.getGroup("sports-creator")->items.size(), 6u);
    // The retired group keeps its six levels, so the id of level 3 in an old save still resolves,
    // to the shared item.
    EXPECT_EQ(catalog.getItemBySerializationId("sports-creator:3"), first);

    EXPECT_EQ(catalog.getItem("makeup-item", 9)->displayName, "Dry Hair");
    // Level 9 exists, so 10 is the first one past the end. Ids with a bad level, no level or no
    // known group must give null and not the item that retired ids fall back to.
    for (const char* unknown : {"makeup-item:10", "makeup-item:-1", "makeup-item", "", "hat:0",
                                "event-france-bag-creator:0"}) {
        EXPECT_EQ(catalog.getItemById(unknown), nullptr) << unknown;
    }
}

TEST_F(CatalogTest, EveryLiveItemHasAPictureOfItsOwn) {
    for (const MergeItem* item : liveItems()) {
        // Level 2 of makeup-item, for example, is "items/makeup-item/2".
        EXPECT_EQ(AllMergeItemsRendering::getSpriteName(*item),
                  "items/" + item->groupId + "/" + std::to_string(item->level));
        EXPECT_TRUE(AllMergeItemsRendering::getSpriteForItem(*item));
    }
}

TEST_F(CatalogTest, LimitsAndBatchesFollowTheSequences) {
    // Each case is an id, its productionLimit and its productionItemsInBatch.
    const std::tuple<const char*, int, int> cases[] = {
        {"chest-gift-boosters:1", 12, 11},
        {"chest-gift-jewelry-creator:2", 22, 22},
        {"makeupspa-creator:3", 0, 39},
    };
    for (const auto& [id, limit, batch] : cases) {
        EXPECT_EQ(itemOf(id).productionLimit, limit) << id;
        EXPECT_EQ(itemOf(id).productionItemsInBatch, batch) << id;
    }
    for (const MergeItem* item : liveItems()) {
        if (item->groupId.starts_with("chest-web-")) {
            EXPECT_EQ(item->productionLimit, 5) << item->serializeId();
        }
        if (MergeRules::isLockedChestType(*item)) {
            // One batch of a locked chest has to cover everything the chest may give.
            EXPECT_GE(item->productionItemsInBatch, item->productionLimit) << item->serializeId();
        }
    }
}

TEST_F(CatalogTest, EveryWeightedDrawMatchesItsWeights) {
    constexpr int DRAWS = 10'000;
    for (const MergeItem* producer : liveItems()) {
        // Producers with fixed items follow a sequence, at least in part, so their draws would not
        // match the weights.
        if (!producer->producedItems || producer->producedItems->getFixedItemsCount() > 0) {
            continue;
        }
        std::map<const MergeItem*, int> weights;
        int total = 0;
        for (const ProducedGroup& group : producer->producedItems->producedGroups()) {
            for (const auto& [level, weight] : group.levelProbabilityMap) {
                // Added up by item and not by group and level: different entries can resolve to
                // the same item, as the levels of retired groups do, and their draws cannot be
                // told apart.
                weights[ItemsList::Instance().getItem(group.groupId, level)] += weight;
                total += weight;
            }
        }
        std::map<const MergeItem*, int> drawn;
        // The index goes into getNext, so each draw asks for a different position. Without any
        // weight there is nothing to draw.
        for (int i = 0; i < DRAWS && total > 0; ++i) {
            ++drawn[producer->producedItems->getNext(i, nullptr).item];
        }
        // Each weighted item turned up and nothing else did. This has to come before the loop,
        // where drawn[item] would insert the absent ones.
        EXPECT_EQ(drawn.size(), weights.size()) << producer->serializeId();
        // The deviation of a share is largest at one half: sqrt(0.25 / 10000) = 0.005, and four
        // times that is the 0.02 allowed. An item with 3 of 10 in weight must come up between 2800
        // and 3200 times.
        for (const auto& [item, weight] : weights) {
            // Four standard deviations at the most.
            EXPECT_NEAR(1.0 * drawn[item] / DRAWS, 1.0 * weight / total, 0.02)
                << producer->serializeId();
        }
    }
}

TEST_F(CatalogTest, SequencesKeepTheirOrderAndWebChestsWebWhatTheyGive) {
    const MergeProducedItems& chest = *itemOf("chest-gift-makeupspa-creator:0").producedItems;
    EXPECT_EQ(chest.getNext(0, nullptr).item, &itemOf("makeupspa-creator:0"));
    EXPECT_EQ(chest.getNext(1, nullptr).item, &itemOf("makeupspa-creator:1"));
    // Only the group is checked at this position, not the level.
    EXPECT_EQ(chest.getNext(3, nullptr).item->groupId, "makeup-item");

    const NewMergeItem third = itemOf("chest-web-hats:0").producedItems->getNext(2, nullptr);
    MergeCellContent content(third.item);
    // The web is not part of the item drawn: the producer hands over a postProcessor, and the
    // content is webbed only once this has been applied to it.
    third.postProcessor(content);
    EXPECT_EQ(third.item, &itemOf("sunglasses-creator:0"));
    EXPECT_EQ(content.blockingLayers, BlockingLayerType::BlockedVisible);
}

/// What the server calls the balance that an item pays into when it is tapped, if it checks it.
const char* currencyOf(MergeConsumableType type) {
    switch (type) {
    case MergeConsumableType::Coins:
        return "coins";
    case MergeConsumableType::Crystals:
        return "crystals";
    case MergeConsumableType::Energy:
        return "energy";
    case MergeConsumableType::Tickets:
        return "tickets";
    default:
        // Null leaves the item out of the "pays" list.
        return nullptr;
    }
}

} // namespace

/// The server checks what an item pays and sells for against its own copy of the catalog's
/// amounts. A change to the catalog writes the copy beside the tests, to go in its place.
TEST_F(CatalogTest, TheServersCopyOfWhatItemsPayAndSellForIsTheCatalogs) {
    // It derives the prices, as the game does when it loads.
    const ItemDependencyGraph graph(ItemsList::Instance());
    std::vector<std::string> pays;
    std::vector<std::string> sellPrices;
    for (const MergeItem* item : liveItems()) {
        // Goes through JSONType so that the id is quoted and escaped as JSON.
        const auto quoted = JSONType(item->serializeId()).ToString();
        if (const char* currency = currencyOf(item->mergeConsumableType);
            currency && item->consumableAmount > 0) {
            // Gives lines such as "id": {"coins": 5}; doubled braces are literal ones in fmt.
            pays.push_back(
                fmt::format("    {}: {{\"{}\": {}}}", quoted, currency, item->consumableAmount));
        }
        if (item->sellPrice > 0 && !item->prohibitSelling) {
            sellPrices.push_back(fmt::format("    {}: {}", quoted, item->sellPrice));
        }
    }
    const std::string expected =
        fmt::format("{{\n  \"pays\": {{\n{}\n  }},\n  \"sellPrices\": {{\n{}\n  }}\n}}\n",
                    fmt::join(pays, ",\n"), fmt::join(sellPrices, ",\n"));
    const std::string file = "content/server/board_items.json";
    // Compares the whole text, so the order of the items and the white space count as well as the
    // amounts.
    if (Files::read(Files::besideProgram(file)) != expected) {
        Files::write(Files::besideProgram("board_items.json"), expected);
        ADD_FAILURE() << file << " differs from the catalog: its new text is in board_items.json "
                      << "beside the tests";
    }
}
