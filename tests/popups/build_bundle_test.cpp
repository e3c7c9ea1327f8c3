/*
 * Checks how payments choose the build bundle, how a slot's worth becomes a number of chests, and
 * that the server's chest table agrees with what the game computes. The offer tests write payments
 * into the local player's record and then ask the BuildBundleManager singleton for its offer. That
 * offer is kept until it is reset, so the reset has to come between new payments and the question.
 */
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "economy/payments/payment_records.h"
#include "economy/payments/price_list.h"
#include "popups/store/build_bundle/build_bundle_manager.h"
#include "server/settings.h"
#include "support/loaded_game.h"

#include <gmock/gmock.h>

namespace {

class BuildBundleTest : public LoadedGameTest {
protected:
    static BuildBundleManager& bundles() { return BuildBundleManager::Instance(); }

    /// Payments of those dollar prices, in the local record only.
    static void pretendPayments(const std::vector<int>& dollars) {
        // A reference into the live player's data: clearing it drops the payments of the case
        // before, so that each case is averaged alone.
        auto& payments = *Api::Instance().currentPlayer()->coreData.transactions;
        payments.clear();
        for (const int price : dollars) {
            PaymentBriefInfo& payment = payments.emplace_back();
            payment.dollarPrice = price;
            payment.paymentDate = BackendTime::BackendNow();
        }
    }

    // Without the reset the manager would answer with the offer of the case before. No offer and
    // an offer without a child id both come back as an empty string.
    static std::string offerFor(const std::vector<int>& dollars) {
        pretendPayments(dollars);
        bundles().resetCurrentOffer();
        const DailyOffer* offer = bundles().getCurrentOffer();
        return offer ? offer->productId->childProductId.value_or("") : "";
    }
};

TEST_F(BuildBundleTest, TheRoundedAverageCheckChoosesTheOffer) {
    struct Case {
        std::vector<int> payments;
        std::string offer;
    };
    // Averages are rounded before they are compared: 5 and 6 give 5.5, which goes to 6 and so to
    // the second bundle. In the last row the first payment drops out, and 1, 1, 1, 1 and 50
    // average 10.8.
    const Case cases[] = {
        {{}, "royal_bundle_a"},
        {{4, 5}, "royal_bundle_a"}, // 4.5 goes to the even 4
        {{5, 6}, "royal_bundle_b"},
        {{19}, "royal_bundle_c"},
        {{20}, "royal_bundle_d"},
        {{300}, "royal_bundle_d"},
        {{1, 1, 1, 1, 1, 50}, "royal_bundle_c"}, // the last five
    };
    for (const Case& each : cases) {
        EXPECT_EQ(offerFor(each.payments), each.offer) << testing::PrintToString(each.payments);
    }
    // The offer stays until the next reset.
    pretendPayments({300});
    // The last case above left this offer in place. With a reset, a payment of 300 would bring
    // royal_bundle_d.
    EXPECT_EQ(bundles().getCurrentOffer()->productId->childProductId, "royal_bundle_c");
}

TEST_F(BuildBundleTest, ASlotHoldsHalfOfWhatThePricePaysBeyondItsCrystals) {
    // $5 with 100 crystals and 30 % extra: 4.5 dollars, so 112.5 a slot.
    const float slot = BuildBundleManager::slotMaxRarity(5, 100, 0.3f);
    EXPECT_FLOAT_EQ(slot, 112.5f);
    // 112.5 / 20 is 5.625 and 112.5 / 80 is about 1.41. Both go up, since a fraction counts as a
    // whole chest from 0.3 on, not from 0.5.
    EXPECT_EQ(BuildBundleManager::calculateAmount(slot, 20), 6);
    EXPECT_EQ(BuildBundleManager::calculateAmount(slot, 80), 2);
    // Less than 0.3 of a chest is none.
    EXPECT_EQ(BuildBundleManager::calculateAmount(5, 20), 0);
    EXPECT_EQ(BuildBundleManager::calculateAmount(6, 20), 1);

    std::vector<int> percents;
    for (int count = 0; count <= 5; ++count) {
        // The discount falls with the count of bundles: 30 % at 0 and 1, 10 % at 2 and 3, nothing
        // at 4 and 5.
        percents.push_back(static_cast<int>(BuildBundleManager::discountAt(count) * 100));
    }
    EXPECT_THAT(percents, testing::ElementsAre(30, 30, 10, 10, 0, 0));
}

TEST_F(BuildBundleTest, TheServerKnowsEveryChestThatTheGameOffers) {
    const JSONObject table = server::Settings::load()
                                 .purchaseRules.get<JSONObject>("buildBundle")
                                 .get<JSONObject>("chests");
    const auto definitions = BuildBundleManager::createChestDefinitions();
    ASSERT_EQ(definitions.size(), BuildBundleManager::chestGroups().size());
    PricelistManager& prices = PricelistManager::Instance();
    const PayerOffers offers = BuildBundleManager::createBundleOffers();
    for (const PayerGroup& group : offers.getAllPayersGroup()) {
        // The loop body looks at the front offer alone, so a second offer in a group would go
        // unchecked.
        ASSERT_EQ(group.offers.size(), 1u);
        const DailyOffer& offer = group.offers.front();
        const std::string child = offer.productId->childProductId.value_or("");
        const JSONArray byCount = table.get<JSONArray>(child);
        // Rows for the counts 0 to 4; the last is the first one without a discount.
        ASSERT_EQ(byCount.Count(), 5) << child;
        for (int count = 0; count < byCount.Count(); ++count) {
            const float slot = BuildBundleManager::slotMaxRarity(
                static_cast<float>(prices.getDollarPrice(offer.productId->productId)),
                offer.gift.crystals, BuildBundleManager::discountAt(count));
            JSONArray expected;
            for (const MergeItemQuantity& chest :
                 BuildBundleManager::chestsList(slot, definitions)) {
                EXPECT_GE(chest.amount, 1) << child << " " << chest.mergeItemSerializationId;
                expected.Add(
                    JSONObject{{"m", chest.mergeItemSerializationId}, {"a", chest.amount}});
            }
            // A missing row is compared as an empty list, so it is reported as a difference
            // instead of ending the test early.
            EXPECT_EQ(byCount.getArray(count).value_or(JSONArray()), expected)
                << child << " after " << count << " bundles: run tools/build_bundle_chests.py";
        }
    }
}

} // namespace
