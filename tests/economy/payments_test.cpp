#include "app/config/game_config.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/player.h"
#include "backend/transport/api_v2.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/discoveries/placeholder_replace_logic.h"
#include "catalog/items_list.h"
#include "catalog/merge_item.h"
#include "core/text/time_utils.h"
#include "economy/energy/energy_manager.h"
#include "economy/payments/first_purchase_bonus_manager.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/strings.h"
#include "platform/stand_ins/stand_ins.h"
#include "platform/stand_ins/store_service.h"
#include "sales/sale_value_calculator.h"
#include "server/settings.h"
#include "support/economy_test.h"
#include "world/progress/player_worlds.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using enum TransactionStatus;

class PaymentsTest : public EconomyTest {
protected:
    // The store's answer and account are set before the wait for the store at the end. The account
    // gets a function for the access token and not a copy, so the token is read at the time it is
    // needed.
    PaymentsTest() {
        StandIns::setAnswer("store", "ok");
        StoreService::setAccount({GameConfig::NewBackendConfig().apiBaseUrl, {}, [] {
                                      return ApiV2::Instance().accessToken();
                                  }});
        ProductId::init();
        FirstPurchaseBonusManager::Instance().init();
        await(payments().waitForStoreIsReady());
    }

    static PaymentsManager& payments() { return PaymentsManager::Instance(); }

    /// Charged by the store, and not yet shown to the server.
    Ref<PaymentResult> charge(const std::string& productId, PaymentParams params = {}) {
        // Neither checks the status nor confirms the purchase, so a test can decide when, how
        // often and with what proof the server hears of it.
        return await(payments().buyProduct(ProductId::getInAppProduct(productId), params, {}));
    }

    // Builds a result with no product and default parameters, as if nothing but the receipt had
    // survived. The server must find the payment and its contents from the proof.
    TransactionStatus statusOf(const std::string& proof) {
        const auto restored = makeRef<PaymentResult>(nullptr, PaymentParams());
        restored->transactionId = proof;
        return await(payments().checkStatus(restored));
    }
};

TEST_F(PaymentsTest, TheServerGrantsTheListedContentsOnceFromTheReceiptAlone) {
    const Ref<PaymentResult> result = charge("p_5", {.extraId = "daily_offer_2_3"});
    const std::string chest =
        result->paymentFullInfo->benefit.mergeItems.at(0).mergeItemSerializationId;
    // The replacement is an optional, so a placeholder that could not be filled would fail this
    // comparison too.
    EXPECT_EQ(chest, PlaceholderReplaceLogic().tryReplaceSerializeId("next-generator-chest:0"));
    // A save that knows nothing of the payment arrives after the grant.
    EnergyManager::Instance().useEnergy(100);
    EXPECT_EQ(statusOf(result->transactionId.value()), Success);
    // Presenting the same receipt again also succeeds but grants nothing more; otherwise the
    // crystals below would be 25 + 300.
    EXPECT_EQ(statusOf(result->transactionId.value()), Success);
    sync();
    sync();

    EXPECT_EQ(crystals(), 25 + 150);
    // All 100 energy was spent before the grant, so the 400 is the pack's alone and shows that the
    // later save did not overwrite it.
    EXPECT_EQ(EnergyManager::Instance().energyAmount().value(), 400);
    EXPECT_THAT(pendingItems(), ElementsAre(chest));
    EXPECT_EQ(PayerStatistics::getTotalCheck(), 5);
}

TEST_F(PaymentsTest, TheLogShowsNeitherTheSignedReceiptNorThePaymentsNorTheOrdersId) {
    // A pack with an item, which the server puts on the board under the payment's id.
    const Ref<PaymentResult> result = charge("p_5", {.extraId = "daily_offer_2_3"});
    const std::string proof = result->transactionId.value();
    EXPECT_EQ(statusOf(proof), Success);
    // Confirms and syncs before looking at the log, so that the whole course of the payment has
    // had its chance to write there.
    await(payments().confirmProduct(result, {}));
    sync();
    const std::vector<std::string> fields = Strings::split(proof, ':');
    // The signature is the third field. The order's JSON contains colons of its own, so the split
    // can give more than three parts and only a minimum is asked for.
    ASSERT_GE(fields.size(), 3u);
    EXPECT_FALSE(hasLogged(fields[2])) << "the signature";
    const std::string paymentId = result->paymentFullInfo->transactionId.toString();
    EXPECT_FALSE(hasLogged(paymentId)) << "the payment's id";
    const size_t order = proof.find("\"orderId\":\"");
    // Without a match, the start computed below would be meaningless, so the test stops here.
    ASSERT_NE(order, std::string::npos) << proof;
    const size_t start = order + std::string_view("\"orderId\":\"").size();
    const std::string orderId = proof.substr(start, proof.find('"', start) - start);
    EXPECT_FALSE(hasLogged(orderId)) << "the store's order id";
    // A line that must be present shows that the log is being captured; without it the checks for
    // absence would pass on an empty log.
    EXPECT_TRUE(hasLogged("[Test store] Charged order #"));
}

TEST_F(PaymentsTest, TheServerRefusesContentsThatThePriceListDoesNotGive) {
    // Returns a copy of the listed contents, so that each request can be altered without touching
    // the price list.
    const auto listed = [](const char* productId, std::optional<std::string> childId) {
        return *PricelistManager::Instance().getPurchaseBenefit({productId, childId});
    };
    // Puts another item in the first place of a pack and keeps the rest. It needs a pack that has
    // an item, since at(0) throws on an empty list.
    const auto withItem = [](TransactionBenefit benefit, std::string id, int amount) {
        benefit.mergeItems.at(0) = {{std::move(id), amount}, "main"};
        return benefit;
    };
    const TransactionBenefit pack = listed("p_5", "special_merge_pack_1");
    // A single crystal above the list is enough to be refused: contents are compared exactly, not
    // within a margin.
    TransactionBenefit more = listed("p_2", {});
    more.crystals += 1;
    // The first item is one that the server accepts on its own further down, so the refusal is due
    // to the second.
    TransactionBenefit extra = withItem(pack, "makeup-item:5", 1);
    extra.mergeItems.push_back({{"makeupspa-creator:4", 1}, "main"});

    // The rows claim, in order: a crystal too many, a dearer product's contents, a bundle under
    // the wrong product, two product ids that disagree, an item the pack cannot give, nine of an
    // allowed item, an added item, and a decor in place of the contents.
    const CreatePaymentRequest forged[] = {
        {"p_2", "p_2", {}, more},
        {"p_2", "p_2", {}, listed("p_100", {})},
        {"crystals_1", "crystals_1", "shop_bundle_6", listed("p_100", "shop_bundle_6")},
        {"crystals_100", "crystals_1", {}, listed("crystals_100", {})},
        {"p_5", "p_5", "special_merge_pack_1", withItem(pack, "makeupspa-creator:9", 1)},
        {"p_5", "p_5", "special_merge_pack_1", withItem(pack, "makeup-item:5", 9)},
        {"p_5", "p_5", "special_merge_pack_1", extra},
        {"p_5", "p_5", "decor_3_14", TransactionBenefit::taskDecorBenefit({{3, "episode-1", 14}})},
    };
    for (const CreatePaymentRequest& request : forged) {
        EXPECT_FALSE(await(ApiV2::Instance().createPayment(request.toJSON())))
            << request.toJSON().ToString();
    }
    // The same refusal seen from the game: the payment is never created, so the purchase comes
    // back canceled and without payment info.
    const auto replaced =
        charge("p_2", {.benefitReplacement = TransactionBenefit{.crystals = 6600}});
    EXPECT_TRUE(replaced->canceled);
    EXPECT_FALSE(replaced->paymentFullInfo);

    // The pack's item, and a bonus that is not due, which is left out.
    TransactionBenefit bonus = listed("crystals_2", {});
    bonus.balances.setBalance("firstPurchaseBonusCrystals", 500);
    // Both requests are accepted, but the server answers with the contents it will grant, which
    // may be less than was asked for.
    for (const CreatePaymentRequest& request :
         {CreatePaymentRequest{"p_5", "p_5", "special_merge_pack_1",
                               withItem(pack, "makeup-item:5", 1)},
          CreatePaymentRequest{"crystals_2", "crystals_2", {}, bonus}}) {
        const auto info = await(ApiV2::Instance().createPayment(request.toJSON()));
        ASSERT_TRUE(info) << request.toJSON().ToString();
        TransactionBenefit granted = request.benefit;
        // The bonus is asked for in balances, so clearing them gives the contents expected back.
        // The rest must match to the letter as JSON.
        granted.balances = {};
        EXPECT_EQ(JSONObject::read<PaymentFullInfo>(*info).benefit.toJSON(), granted.toJSON());
    }
    sync();
    // Creating a payment grants nothing by itself; no receipt was presented for these, so the
    // first 25 crystals are all there is.
    EXPECT_EQ(crystals(), 25);
}

TEST_F(PaymentsTest, TwoPaymentsOfAPackMadeBeforeEitherIsPaidBringItsBonusOnce) {
    const CreatePaymentRequest request =
        *payments().createPaymentRequest(*ProductId::getInAppProduct("crystals_5"), {});
    // The rest of the test means something only if the request really asks for the bonus, so its
    // absence ends the test.
    ASSERT_EQ(request.benefit.balances.getBalance("firstPurchaseBonusCrystals"), 125);
    std::vector<std::string> ids;
    // Both payments are created before either is paid, so at that moment the bonus is still due
    // for each of them.
    for (int payment = 0; payment < 2; ++payment) {
        const auto info = await(ApiV2::Instance().createPayment(request.toJSON()));
        ids.push_back(info->get<std::string>("transactionId"));
    }
    for (const std::string& id : ids) {
        // Goes to the store directly, to pay under an id that the server has already issued.
        const auto bought = await(PaymentProvider::Instance().buyProductAsync(
            ProductId::getInAppProduct("crystals_5"), id));
        EXPECT_EQ(statusOf(bought.transactionId.value()), Success);
        PaymentProvider::Instance().confirmPayment(bought.storeProduct);
    }
    sync();
    // Both packs are granted in full, 250 each. The bonus stays in a balance of its own, where it
    // counts 125 and not 250.
    EXPECT_EQ(crystals(), 25 + 2 * 250);
    EXPECT_EQ(BalancesManager::Instance().getBalance("firstPurchaseBonusCrystals").value(), 125);
}

TEST_F(PaymentsTest, OnlyTheStoresOwnReceiptForThatVeryPaymentIsGood) {
    const Ref<PaymentResult> cheap = charge("crystals_1");
    const std::string proof = cheap->transactionId.value();
    // A payment for the dearest pack is opened and left unpaid; the receipts below try to pass for
    // its payment.
    const CreatePaymentRequest request{
        "crystals_100",
        "crystals_100",
        {},
        *PricelistManager::Instance().getPurchaseBenefit({"crystals_100"})};
    const auto dearId =
        await(ApiV2::Instance().createPayment(request.toJSON()))->get<std::string>("transactionId");
    const std::string cheapId = cheap->paymentFullInfo->transactionId.toString();
    // The store really signs this one and it carries the dear payment's id, but it is for a
    // cheaper product.
    const auto genuineForLess = await(PaymentProvider::Instance().buyProductAsync(
        ProductId::getInAppProduct("crystals_2"), dearId));

    // The proofs are an empty one, the bare payment id, a real receipt with its payment id
    // exchanged, which no longer fits the signature, and the genuine receipt for less.
    for (const std::string& bad :
         {std::string(), dearId, Strings::replaceAll(proof, cheapId, dearId),
          genuineForLess.transactionId.value()}) {
        EXPECT_EQ(statusOf(bad), Failed) << bad;
    }
    sync();
    EXPECT_EQ(crystals(), 25);
    // Failed checks must leave no trace in the payment history either, since the player's level
    // and segment are taken from it.
    EXPECT_FALSE(PayerStatistics::hasMadeRealPayments());
}

TEST_F(PaymentsTest, ABonusWhoseRecordComesLateIsPaidOnceWithoutAPopUp) {
    const Ref<PaymentResult> result = charge("crystals_5");
    EXPECT_EQ(await(payments().checkStatus(result)), Success);
    // The server has accepted the payment, but its record of the bonus has not reached the game
    // yet, so there is nothing to give at this point.
    EXPECT_FALSE(FirstPurchaseBonusManager::Instance().givePurchaseBonus(*result->paymentFullInfo));
    // Several syncs in a row: the first replies may bring the bonus, and the later ones must not
    // pay it again.
    for (int replies = 0; replies < 3; ++replies) {
        sync();
    }
    // The 25 at the start, 250 from the pack and a single bonus of 125.
    EXPECT_EQ(crystals(), 25 + 250 + 125);
    // Once paid, the bonus must also vanish from the next request for the same pack.
    EXPECT_FALSE(payments()
                     .createPaymentRequest(*result->product, {})
                     ->benefit.balances.contains("firstPurchaseBonusCrystals"));
}

TEST_F(PaymentsTest, APlaceholderIsResolvedInTheRequestAndStaysInThePriceList) {
    const PaymentProductId id = ProductId::SpecialMergePackOffer1;
    const auto request = payments().createPaymentRequest(*ProductId::getInAppProduct(id.productId),
                                                         {.extraId = id.childProductId});
    EXPECT_EQ(request->benefit.mergeItems.at(0).mergeItemSerializationId, "makeup-item:5");
    // The request works on its own copy. If the replacement were written back into the price list,
    // the placeholder would be lost and later requests would keep the first item chosen.
    EXPECT_EQ(PricelistManager::Instance()
                  .getPurchaseBenefit(id)
                  ->mergeItems.at(0)
                  .mergeItemSerializationId,
              "special-merge-pack-item:0");
}

TEST_F(PaymentsTest, APackThatIsNotOnSaleLeavesNoGap) {
    // The unknown id is dropped and the packs after it move up, so crystals_10 is at index 1 and
    // keeps its own label.
    const auto packs = payments().getPurchaseList({"crystals_2", "no_such_pack", "crystals_10"});
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[1].offer, CoinsPurchase::Offer::MostPopular);
}

TEST_F(PaymentsTest, APayersLevelFollowsTheLastFivePayments) {
    // Payments are listed from the oldest to the newest. In the fifth case the 50 is among the
    // last five and gives level 2; in the last case the 100 is the sixth from the end and no
    // longer counts, leaving level 1.
    const std::pair<std::vector<int>, int> CASES[] = {{{}, 0},
                                                      {{2}, 1},
                                                      {{30}, 2},
                                                      {{20, 20}, 3},
                                                      {{1, 1, 1, 1, 1, 50}, 2},
                                                      {{100, 1, 1, 1, 1, 1}, 1}};
    for (const auto& [dollars, level] : CASES) {
        pretendPayments(dollars);
        EXPECT_EQ(PayerStatistics::getPurchasesLevel(), level) << testing::PrintToString(dollars);
    }
    pretendPayments({10, 50, 5, 7});
    // The argument limits the check to the newest payments: the last two are 5 and 7. Zero means
    // no limit and gives 50; the 100 of the case above is gone because pretendPayments replaces
    // the history.
    EXPECT_EQ(PayerStatistics::getHighestCheck(2), 7);
    EXPECT_EQ(PayerStatistics::getHighestCheck(0), 50);
}

using PriceListTest = EconomyTest;

TEST_F(PriceListTest, EveryItemExistsAndNoLargerPackIsWorseValue) {
    // The first pack is measured against the base rate, so even the smallest one may not give less
    // than that for a dollar.
    float lastRate = PaymentsManager::CRYSTALS_PER_DOLLAR;
    for (const std::string id : ProductId::InApps_Crystals) {
        const Purchase& pack = *PricelistManager::Instance().getProductById(id);
        const float rate =
            static_cast<float>(pack.benefit.crystals) / static_cast<float>(pack.dollarPrice);
        // exchange hands back the previous rate and stores the new one in a single step. If one
        // pack gives 50 crystals a dollar, the next must give at least 50; the order of the ids is
        // therefore part of the rule.
        EXPECT_GE(rate, std::exchange(lastRate, rate)) << id;
    }
    for (const std::string id : ProductId::InApps_OffersIds) {
        for (const auto& [childId, child] :
             PricelistManager::Instance().getProductById(id)->extraBenefits) {
            for (const MergeItemBenefit& item : child.benefit.mergeItems) {
                // An id that the catalog does not know gives a null item, which would otherwise
                // show up only when a player bought the pack.
                EXPECT_TRUE(item.item()) << childId << " holds " << item.mergeItemSerializationId;
            }
        }
    }
}

TEST_F(PriceListTest, EverySaleIsWorthItsBandOfItsPrice) {
    // The value in percent of the price, by the kind of sale. The tournament's packs are its
    // unlimited energy at the store's rates, the larger ones a little more.
    const std::map<std::string, std::pair<int, int>> BANDS{
        {"starterPack", {500, 600}},    {"energySale", {200, 300}},
        {"recharge", {200, 300}},       {"specialMergePack", {200, 300}},
        {"holiday", {200, 300}},        {"christmasCurrency", {200, 300}},
        {"generatorsPack", {200, 300}}, {"inventorySlots", {200, 300}},
        {"milestone", {200, 300}},      {"tournament", {100, 150}}};
    for (const std::string id : ProductId::InApps_OffersIds) {
        const Purchase& product = *PricelistManager::Instance().getProductById(id);
        for (const auto& [childId, child] : product.extraBenefits) {
            // Contents without a category, or with one that has no band, are left unchecked.
            const auto band = BANDS.find(child.benefit.category.value_or(""));
            if (band == BANDS.end()) {
                continue;
            }
            const int value = SaleValueCalculator::calculateValue(
                child.benefit, static_cast<float>(product.dollarPrice));
            // Both ends of the band are allowed. At 200 to 300 percent, a sale priced at 5 dollars
            // must hold goods worth 10 to 15 dollars.
            EXPECT_GE(value, band->second.first) << childId << " " << value;
            EXPECT_LE(value, band->second.second) << childId << " " << value;
        }
    }
}

TEST_F(PriceListTest, TheServerAcceptsWhatTheGameFillsIntoAProduct) {
    const server::Settings settings = server::Settings::load();
    // Looks the item up in the server's list for that placeholder. The game picks the item and the
    // server checks it against this list, so a new replacement has to be added on both sides.
    const auto accepts = [&](const std::string& placeholder, const std::string& id) {
        const auto allowed = settings.purchaseRules.get<JSONObject>("placeholderItems");
        return std::ranges::count(allowed.readArrayString(placeholder), id) > 0;
    };
    const auto fillIn = [](const std::string& id) {
        return PlaceholderReplaceLogic().tryReplaceSerializeId(id);
    };
    for (const std::string id : ProductId::InApps_OffersIds) {
        for (const auto& [childId, child] :
             PricelistManager::Instance().getProductById(id)->extraBenefits) {
            for (const MergeItemBenefit& item : child.benefit.mergeItems) {
                const std::string& listed = item.mergeItemSerializationId;
                // An ordinary item id gives no replacement and is skipped; only placeholders need
                // the server's consent.
                if (const auto filled = fillIn(listed)) {
                    EXPECT_TRUE(accepts(listed, *filled)) << childId << ": " << *filled;
                }
            }
        }
    }
    // Whichever generator the player found last, its chest is accepted.
    for (const MergeItemGroup& group : ItemsList::Instance().itemGroups()) {
        // Each item of the catalog is made known in turn, and the chest is worked out again after
        // each, so the answer is checked for every stage of discovery along the way.
        for (const MergeItem* item : group.items) {
            DiscoveriesManager::Instance().addKnownItems({item});
            const std::string chest = fillIn("next-generator-chest:0").value();
            EXPECT_TRUE(accepts("next-generator-chest:0", chest))
                << item->serializeId() << ": " << chest;
        }
    }

    const auto bonuses =
        settings.purchaseRules.get<JSONObject>("firstPurchaseBonus").get<JSONObject>("crystals");
    for (const std::string id : ProductId::InApps_Crystals) {
        const auto bonus = FirstPurchaseBonusManager::Instance().getPurchaseBonusBenefit({id});
        // A pack without a bonus counts as 0, so the two sides must agree on which packs have one
        // as well as on its size.
        EXPECT_EQ(bonus ? bonus->crystals : 0, bonuses.getInt(id)) << id;
    }
}

} // namespace
