#include "app/config/game_config.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/player.h"
#include "backend/transport/api_v2.h"
#include "board/items/merge_item.h"
#include "core/text/time_utils.h"
#include "economy/energy/energy_manager.h"
#include "economy/payments/first_purchase_bonus_manager.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/strings.h"
#include "platform/stand_ins/stand_ins.h"
#include "platform/stand_ins/store_service.h"
#include "support/economy_test.h"
#include "world/progress/player_worlds.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using enum TransactionStatus;

class PaymentsTest : public EconomyTest {
protected:
    PaymentsTest() {
        StandIns::setAnswer("store", "ok");
        StoreService::setAccount({GameConfig::setting("storeReceiptKey")});
        ProductId::init();
        FirstPurchaseBonusManager::Instance().init();
        await(payments().waitForStoreIsReady());
    }

    static PaymentsManager& payments() { return PaymentsManager::Instance(); }

    /// Charged by the store, and not yet shown to the server.
    Ref<PaymentResult> charge(const std::string& productId, PaymentParams params = {}) {
        return await(payments().buyProduct(ProductId::getInAppProduct(productId), params, {}));
    }

    TransactionStatus statusOf(const std::string& proof) {
        const auto restored = makeRef<PaymentResult>(nullptr, PaymentParams());
        restored->transactionId = proof;
        return await(payments().checkStatus(restored));
    }
};

TEST_F(PaymentsTest, TheServerGrantsAllOfAPaymentOnceFromItsReceiptAlone) {
    TransactionBenefit contents{.tasksDecors = {{3, "episode-1", 14}},
                                .mergeItems = {{{"xp-item:0", 2}, "main"}},
                                .avatars = {"fox"},
                                .extraEnergy = ExtraEnergy{TimeUtilsMS::days(1), 20},
                                .crystals = 100,
                                .energy = 40,
                                .coins = 7,
                                .tickets = 3};
    const std::string proof =
        charge("p_5", {.benefitReplacement = contents})->transactionId.value();
    // A save that knows nothing of the payment arrives after the grant.
    EnergyManager::Instance().useEnergy(100);
    EXPECT_EQ(statusOf(proof), Success);
    EXPECT_EQ(statusOf(proof), Success);
    sync();
    sync();

    EXPECT_EQ(crystals(), 125);
    EXPECT_EQ(CoinsManager::Instance().coinsQuantity(), 7);
    EXPECT_EQ(TicketsManager::Instance().tickets().value(), 3);
    EXPECT_EQ(EnergyManager::Instance().energyAmount().value(), 40);
    EXPECT_EQ(EnergyManager::Instance().maxEnergy().value(), 120);
    EXPECT_THAT(pendingItems(), ElementsAre("xp-item:0", "xp-item:0"));
    EXPECT_THAT(player().coreData.unlockedAvatars, ElementsAre("fox"));
    EXPECT_TRUE(player().worlds->getWorld("episode-1")->getTask(3)->isBought(14));
    EXPECT_EQ(PayerStatistics::getTotalCheck(), 5);
}

TEST_F(PaymentsTest, OnlyTheStoresOwnReceiptForThatVeryPaymentIsGood) {
    const Ref<PaymentResult> cheap = charge("crystals_1");
    const std::string proof = cheap->transactionId.value();
    const CreatePaymentRequest request{"crystals_100", "crystals_100", {}, {.crystals = 6600}};
    const auto dearId =
        await(ApiV2::Instance().createPayment(request.toJSON()))->get<std::string>("transactionId");
    const std::string cheapId = cheap->paymentFullInfo->transactionId.toString();
    const auto genuineForLess = await(PaymentProvider::Instance().buyProductAsync(
        ProductId::getInAppProduct("crystals_2"), dearId));

    for (const std::string& bad :
         {std::string(), dearId, Strings::replaceAll(proof, cheapId, dearId),
          genuineForLess.transactionId.value()}) {
        EXPECT_EQ(statusOf(bad), Failed) << bad;
    }
    sync();
    EXPECT_EQ(crystals(), 25);
    EXPECT_FALSE(PayerStatistics::hasMadeRealPayments());
}

TEST_F(PaymentsTest, ABonusWhoseRecordComesLateIsPaidOnceWithoutAPopUp) {
    const Ref<PaymentResult> result = charge("crystals_5");
    EXPECT_EQ(await(payments().checkStatus(result)), Success);
    EXPECT_FALSE(FirstPurchaseBonusManager::Instance().givePurchaseBonus(*result->paymentFullInfo));
    for (int replies = 0; replies < 3; ++replies) {
        sync();
    }
    EXPECT_EQ(crystals(), 25 + 250 + 125);
    EXPECT_FALSE(payments()
                     .createPaymentRequest(*result->product, {})
                     ->benefit.balances.contains("firstPurchaseBonusCrystals"));
}

TEST_F(PaymentsTest, APlaceholderIsResolvedInTheRequestAndStaysInThePriceList) {
    const PaymentProductId id = ProductId::SpecialMergePackOffer1;
    const auto request = payments().createPaymentRequest(*ProductId::getInAppProduct(id.productId),
                                                         {.extraId = id.childProductId});
    EXPECT_EQ(request->benefit.mergeItems.at(0).mergeItemSerializationId, "makeup-item:5");
    EXPECT_EQ(PricelistManager::Instance()
                  .getPurchaseBenefit(id)
                  ->mergeItems.at(0)
                  .mergeItemSerializationId,
              "special-merge-pack-item:0");
}

TEST_F(PaymentsTest, APackThatIsNotOnSaleLeavesNoGap) {
    const auto packs = payments().getPurchaseList({"crystals_2", "no_such_pack", "crystals_10"});
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[1].offer, CoinsPurchase::Offer::MostPopular);
}

TEST_F(PaymentsTest, APayersLevelFollowsTheLastFivePayments) {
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
    EXPECT_EQ(PayerStatistics::getHighestCheck(2), 7);
    EXPECT_EQ(PayerStatistics::getHighestCheck(0), 50);
}

using PriceListTest = EconomyTest;

TEST_F(PriceListTest, EveryItemExistsAndNoLargerPackIsWorseValue) {
    float lastRate = PaymentsManager::CRYSTALS_PER_DOLLAR;
    for (const std::string id : ProductId::InApps_Crystals) {
        const Purchase& pack = *PricelistManager::Instance().getProductById(id);
        const float rate =
            static_cast<float>(pack.benefit.crystals) / static_cast<float>(pack.dollarPrice);
        EXPECT_GE(rate, std::exchange(lastRate, rate)) << id;
    }
    for (const std::string id : ProductId::InApps_OffersIds) {
        for (const auto& [childId, child] :
             PricelistManager::Instance().getProductById(id)->extraBenefits) {
            for (const MergeItemBenefit& item : child.benefit.mergeItems) {
                EXPECT_TRUE(item.item()) << childId << " holds " << item.mergeItemSerializationId;
            }
        }
    }
}

} // namespace
