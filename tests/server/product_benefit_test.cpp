/*
 * Builds purchase requests the way a client would and checks which benefit the server gives back
 * or refuses. Packs with placeholder items start from the server's own price list, so a request
 * differs from it only in the items filled in; crystal packs are written out by hand with the
 * balances they ask for. Both kinds go through server::benefitOfRequest together with a made-up
 * player save, and a refusal becomes an empty optional that the tests can compare. The weekend
 * sale test also moves the shared clock, which it has to set before asking and put back at the
 * end.
 */
#include "platform/base/clock.h"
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
                // The copy keeps the filled-in items out of the settings, which the caller passes
                // on to the server as the price list to judge the request by.
                JSONObject benefit = child.as<JSONObject>().get<JSONObject>("benefit").clone();
                // This is a handle to the array inside the copy, so the items set through it
                // appear in the returned benefit. Items replace placeholders by position, and a
                // shorter list leaves the later placeholders as they are.
                const JSONArray listed = benefit.get<JSONArray>("mergeItems");
                for (int i = 0; i < std::ssize(items); ++i) {
                    listed.getObject(i).value().set("m", items[i]);
                }
                return benefit;
            }
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so an empty benefit still has to
    // be returned.
    ADD_FAILURE() << childId << " is not in the price list";
    return {};
}

// A player save whose sales history holds one SpecialMergePack sale. With an empty offerItem the
// sale is still there but has no OfferItem key, which is how the cases say that nothing was
// offered.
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
        // The ids are read from the server's answer, not from the request, so an item that the
        // server swapped would show up in the comparison.
        for (const JSONType& item :
             server::benefitOfRequest(settings, request, player).get<JSONArray>("mergeItems")) {
            ids.push_back(item.as<JSONObject>().getString("m", ""));
        }
        return ids;
    } catch (const server::Refusal&) {
        // Only a refusal becomes nullopt; another exception fails the test. An empty list would
        // instead mean a grant without items.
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
        // A case that grants expects exactly the asked item back, and one that does not expects a
        // refusal. For example, makeup-item:0 offered and makeup-item:5 asked must give a list of
        // just makeup-item:5.
        EXPECT_EQ(items, each.grants ? std::optional(Items{each.asked}) : std::nullopt)
            << each.offered << " offered, " << each.asked << " asked";
    }
    // The other special pack is asked for by a player with an empty save, so the fallback item
    // must not depend on a sales history being present.
    EXPECT_EQ(granted("p_5", "special_merge_pack_1", {"makeup-item:5"}, {}),
              std::optional(Items{"makeup-item:5"}));
}

TEST(ProductBenefit, TheGeneratorsPackGrantsTheChestsOfAGeneratorThatTasksMayLack) {
    const Items hats = {"chest-gift-hats-creator:0", "chest-gift-hats-creator:1",
                        "chest-gift-hats-creator:2"};
    EXPECT_EQ(granted("p_5", "generators_pack_crystals", hats, {}), hats);
    // The same three chests in reverse order are refused: each has to stand in its own place.
    EXPECT_EQ(granted("p_5", "generators_pack_crystals",
                      {"chest-gift-hats-creator:2", "chest-gift-hats-creator:1",
                       "chest-gift-hats-creator:0"},
                      {}),
              std::nullopt);
    // One chest of another creator among the three is enough for a refusal, even at the right
    // level for its place.
    EXPECT_EQ(granted("p_5", "generators_pack_crystals",
                      {"chest-gift-kitchenware-creator:0", "chest-gift-hats-creator:1",
                       "chest-gift-hats-creator:2"},
                      {}),
              std::nullopt);
}

} // namespace

namespace {

constexpr std::int64_t SALE_START = 1'773'421'200'000; // A Friday at 17:00 UTC.
constexpr std::int64_t HOUR_MS = 3'600'000;

/// A player whose weekend sale started then, and who has never paid.
JSONObject playerOfSale(std::int64_t start) {
    return {{"ongoingEvents", JSONObject{{"weekendSale", JSONObject{{"startTime", start}}}}},
            {"coreData", JSONObject{{"transactions", JSONArray()}}}};
}

/// What the server grants for a pack of 250 crystals whose request asks for these balances.
std::optional<JSONObject> grantedPack(const std::vector<std::pair<std::string, int>>& asked,
                                      const JSONObject& player) {
    const server::Settings settings = server::Settings::load();
    JSONArray list;
    for (const auto& [currency, amount] : asked) {
        list.Add(JSONObject{{"currency", currency}, {"amount", amount}});
    }
    // Unlike the merge packs, this request names no variationId.
    const JSONObject request{{"storeProductId", "crystals_5"},
                             {"gameProductId", "crystals_5"},
                             {"benefit", JSONObject{{"crystals", 250},
                                                    {"category", "crystals"},
                                                    {"balances", JSONObject{{"list", list}}}}}};
    try {
        return server::benefitOfRequest(settings, request, player);
    } catch (const server::Refusal&) {
        return std::nullopt;
    }
}

// Sums the entries of the currency, so a bonus that was left out reads as 0, and one listed twice
// at 125 would read as 250 and fail the check.
int balanceOf(const JSONObject& benefit, std::string_view currency) {
    int amount = 0;
    for (const JSONType& entry : benefit.get<JSONObject>("balances").get<JSONArray>("list")) {
        if (entry.as<JSONObject>().getString("currency", "") == currency) {
            amount += entry.as<JSONObject>().getInt("amount");
        }
    }
    return amount;
}

} // namespace

TEST(ProductBenefit, TheWeekendSaleBonusIsHalfTheCrystalsWhileTheSaleRunsAndReplacesTheFirstBonus) {
    Clock::setVirtual(SALE_START + HOUR_MS);
    const JSONObject running = playerOfSale(SALE_START);
    // Half of the pack's 250 crystals is 125, the largest sale bonus accepted here.
    const auto granted = grantedPack({{"saleBonusInAppCrystals", 125}}, running);
    ASSERT_TRUE(granted);
    EXPECT_EQ(balanceOf(*granted, "saleBonusInAppCrystals"), 125);

    EXPECT_FALSE(grantedPack({{"saleBonusInAppCrystals", 250}}, running)) << "more than half";
    // An energy bonus beside the correct crystals refuses the whole request; the server does not
    // just drop the extra entry.
    EXPECT_FALSE(
        grantedPack({{"saleBonusInAppCrystals", 125}, {"saleBonusInAppEnergy", 5}}, running));
    // A first-purchase bonus is treated differently: the request is granted and only that balance
    // is left out.
    const auto withFirstBonus = grantedPack(
        {{"saleBonusInAppCrystals", 125}, {"firstPurchaseBonusCrystals", 125}}, running);
    ASSERT_TRUE(withFirstBonus);
    EXPECT_EQ(balanceOf(*withFirstBonus, "firstPurchaseBonusCrystals"), 0)
        << "no first-purchase bonus during the sale";

    // Two days later the sale is over: its bonus is left out, and the first-purchase bonus is due.
    Clock::setVirtual(SALE_START + 48 * HOUR_MS);
    // The same player and the same balances as before, with only the clock moved, so the two
    // results swap: 0 for the sale and 125 for the first purchase.
    const auto after = grantedPack(
        {{"saleBonusInAppCrystals", 125}, {"firstPurchaseBonusCrystals", 125}}, running);
    ASSERT_TRUE(after);
    EXPECT_EQ(balanceOf(*after, "saleBonusInAppCrystals"), 0);
    EXPECT_EQ(balanceOf(*after, "firstPurchaseBonusCrystals"), 125);
    // The clock is shared by the whole process, so tests that run later would otherwise see the
    // virtual time.
    Clock::setReal();
}
