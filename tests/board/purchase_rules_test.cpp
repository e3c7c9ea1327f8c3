/*
 * Holds the server's purchase rules against the game's own catalog and constants. The lists in the
 * settings are written separately from the code that builds an offer, so the two can drift apart;
 * a chest or item missing there, or one too many, fails here. Both tests work out the expected
 * list from the catalog and compare it without regard to order.
 */
#include "board/discoveries/missing_items.h"
#include "board/discoveries/placeholder_replace_logic.h"
#include "catalog/items_list.h"
#include "sales/incremental_offer_sales.h"
#include "server/settings.h"
#include "support/loaded_game.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace {

using PurchaseRulesTest = LoadedGameTest;

std::vector<std::string> allowedFor(const JSONObject& rules, std::string_view placeholder) {
    return rules.get<JSONObject>("placeholderItems").readArrayString(placeholder);
}

TEST_F(PurchaseRulesTest, AGeneratorsPackMayHoldEachChestThatTheMissingGeneratorCanName) {
    const JSONObject rules = server::Settings::load().purchaseRules;
    // The place in this array is the chest level that the placeholder stands for, so the order
    // matters.
    const std::string_view byLevel[] = {PlaceholderReplaceLogic::MISSING_GENERATOR_CHEST_0,
                                        PlaceholderReplaceLogic::MISSING_GENERATOR_CHEST_1,
                                        PlaceholderReplaceLogic::MISSING_GENERATOR_CHEST_2};
    for (int level = 0; level < 3; ++level) {
        std::vector<std::string> chests;
        for (std::string_view group : MissingItems::offerChestGroups()) {
            // Stops at a group that lacks this level; otherwise the list would expect a chest that
            // does not exist.
            ASSERT_TRUE(ItemsList::Instance().getItem(group, level)) << group << level;
            chests.push_back(fmt::format("{}:{}", group, level));
        }
        // The match works both ways: a chest that the game can name must be allowed, and no
        // further one may be.
        EXPECT_THAT(allowedFor(rules, byLevel[level]), testing::UnorderedElementsAreArray(chests));
    }
}

// tools/offered_items.py writes the list; this fails when the catalog has moved on since.
TEST_F(PurchaseRulesTest, TheSpecialMergePackMayOfferEveryItemRareEnoughAndNoOther) {
    const JSONObject rule = server::Settings::load()
                                .purchaseRules.get<JSONObject>("saleOfferedItems")
                                .get<JSONObject>(PlaceholderReplaceLogic::SPECIAL_MERGE_PACK_ITEM);
    std::vector<std::string> rare;
    for (const MergeItemGroup& group : ItemsList::Instance().itemGroups()) {
        for (const MergeItem* item : group.items) {
            // The limit itself is included: an item of exactly the minimum rarity belongs on the
            // list.
            if (item->rarity >= SpecialMergePackSaleInfo::OFFER_ITEM_MIN_RARITY) {
                rare.push_back(item->serializeId());
            }
        }
    }
    EXPECT_THAT(rule.readArrayString("items"), testing::UnorderedElementsAreArray(rare));
    // The rule must also name the same sale and the same parameter key as the game's constants.
    EXPECT_EQ(rule.getString("saleId", ""), SpecialMergePackSaleInfo::SALE_ID);
    EXPECT_EQ(rule.getString("parameter", ""), SpecialMergePackSaleInfo::OFFER_ITEM_KEY);
}

} // namespace
