#include "server/call.h"
#include "server/payments/product_benefit.h"
#include "server/settings.h"

#include <gtest/gtest.h>

namespace {

/// The price list's benefit of the child product, with its placeholders filled by the game.
JSONObject askedBenefit(const server::Settings& settings, const std::string& productId,
                        const std::string& childId, const std::vector<std::string>& items) {
    for (const JSONType& product : settings.priceList.get<JSONArray>("payments")) {
        if (product.as<JSONObject>().getString("productId", "") != productId) {
            continue;
        }
        for (const JSONType& child : product.as<JSONObject>().get<JSONArray>("extraBenefits")) {
            if (child.as<JSONObject>().getString("productId", "") == childId) {
                JSONObject benefit = child.as<JSONObject>().get<JSONObject>("benefit").clone();
                const JSONArray listed = benefit.get<JSONArray>("mergeItems");
                for (int i = 0; i < std::ssize(items); ++i) {
                    listed.getObject(i).value().set("m", items[i]);
                }
                return benefit;
            }
        }
    }
    ADD_FAILURE() << childId << " is not in the price list";
    return {};
}

JSONObject playerOffered(const std::string& offerItem) {
    JSONObject parameters;
    if (!offerItem.empty()) {
        parameters.set("OfferItem", offerItem);
    }
    JSONArray history;
    history.Add(JSONObject{{"saleId", "SpecialMergePack"}, {"customParameters", parameters}});
    return {
        {"ongoingEvents", JSONObject{{"salesHistory", JSONObject{{"saleHistoryInfo", history}}}}}};
}

/// Whether the server grants the pack with these items in place of its placeholders, and which
/// items it grants.
std::optional<std::vector<std::string>> granted(const std::string& productId,
                                                const std::string& childId,
                                                const std::vector<std::string>& items,
                                                const JSONObject& player) {
    const server::Settings settings = server::Settings::load();
    const JSONObject request{{"storeProductId", productId},
                             {"gameProductId", productId},
                             {"variationId", childId},
                             {"benefit", askedBenefit(settings, productId, childId, items)}};
    try {
        std::vector<std::string> ids;
        for (const JSONType& item :
             server::benefitOfRequest(settings, request, player).get<JSONArray>("mergeItems")) {
            ids.push_back(item.as<JSONObject>().getString("m", ""));
        }
        return ids;
    } catch (const server::Refusal&) {
        return std::nullopt;
    }
}

using Items = std::vector<std::string>;

TEST(ProductBenefit, TheSpecialMergePackGrantsTheItemThatItsSaleOfferedOrElseTheMascara) {
    struct Case {
        std::string offered;
        std::string asked;
        bool grants;
    };
    const Case cases[] = {
        {"hats-item:6", "hats-item:6", true},
        // Only the offered item, once the sale has offered one.
        {"hats-item:6", "makeup-item:5", false},
        {"hats-item:6", "hats-item:7", false},
        // An item too common to be offered counts as none.
        {"makeup-item:0", "makeup-item:0", false},
        {"makeup-item:0", "makeup-item:5", true},
        {"", "makeup-item:5", true},
        {"", "hats-item:6", false},
    };
    for (const Case& each : cases) {
        const auto items =
            granted("p_10", "special_merge_pack_2", {each.asked}, playerOffered(each.offered));
        EXPECT_EQ(items, each.grants ? std::optional(Items{each.asked}) : std::nullopt)
            << each.offered << " offered, " << each.asked << " asked";
    }
    EXPECT_EQ(granted("p_5", "special_merge_pack_1", {"makeup-item:5"}, {}),
              std::optional(Items{"makeup-item:5"}));
}

TEST(ProductBenefit, TheGeneratorsPackGrantsTheChestsOfAGeneratorThatTasksMayLack) {
    const Items hats = {"chest-gift-hats-creator:0", "chest-gift-hats-creator:1",
                        "chest-gift-hats-creator:2"};
    EXPECT_EQ(granted("p_5", "generators_pack_crystals", hats, {}), hats);
    EXPECT_EQ(granted("p_5", "generators_pack_crystals",
                      {"chest-gift-hats-creator:2", "chest-gift-hats-creator:1",
                       "chest-gift-hats-creator:0"},
                      {}),
              std::nullopt);
    EXPECT_EQ(granted("p_5", "generators_pack_crystals",
                      {"chest-gift-kitchenware-creator:0", "chest-gift-hats-creator:1",
                       "chest-gift-hats-creator:2"},
                      {}),
              std::nullopt);
}

} // namespace
