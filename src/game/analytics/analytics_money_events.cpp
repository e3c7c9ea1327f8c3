/*
 * Reports what is paid and earned, in real money and in the game's currencies, and keeps the
 * totals of currency earned and spent. A real payment is described together with the player's
 * payment history, reported to several services, and then checked against the payer milestones.
 * Currency movements pass through logGameEconomyEvent, which sends the event, updates the totals
 * and may report a transaction of its own. Its analytics type tells whether the movement stands
 * alone or belongs to a purchase reported elsewhere, which keeps one purchase from being reported
 * twice.
 */
#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "analytics/delta_dna_analytics.h"
#include "analytics/new_analytics_manager.h"
#include "backend/pending/pending_action.h"
#include "backend/player/api.h"
#include "core/text/time_utils.h"
#include "economy/payments/payment_records.h"
#include "economy/payments/price_list.h"
#include "economy/referer.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "platform/base/arithmetic.h"
#include "platform/base/lists.h"
#include "platform/base/strings.h"
#include "services/analytics/providers/statistics2_apps_flyer.h"
#include "services/analytics/statistics2.h"
#include "services/store/subscription_records.h"

#include <fmt/core.h>

namespace {

/// The names of the numbers in `InAppProduct::category`.
NAMED_ENUM(PaymentCategory, InApp);

// Compared with the price list's dollar prices, and reached at exactly 10.
constexpr int ANALYTICS_BIG_PURCHASE = 10;
// The same for the sum of all payments, reached at exactly 100.
constexpr int ANALYTICS_TOTAL_BIG_PURCHASE = 100;
/// Nobody comes by more at once honestly, so such a player's figures would spoil everybody's.
constexpr int MAX_CRYSTALS_TRANSACTION = 50'000;
// Totals of spent energy that send an attribution event. Each is matched exactly.
constexpr int ENERGY_MILESTONES[] = {50, 100, 140, 220, 340, 580, 700};

/// None while a reload has dropped the record, which a purchase on the store's sheet may outlast.
const std::vector<PaymentBriefInfo>& payments() {
    // The function returns a reference, so the empty list has to outlive the call; a local one
    // would leave the caller with a dangling reference.
    static const std::vector<PaymentBriefInfo> none;
    const Ref<Player> player = Api::Instance().currentPlayer();
    return player ? *player->coreData.transactions : none;
}

/// -1 beyond a year, and without a record.
int daysSinceInstall() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    if (!player) {
        return -1;
    }
    const BackendTime created = player->created;
    // Storing the quotient as an integer drops the part of an hour that is left over, so the
    // rounding to days below starts from whole hours.
    const std::int64_t hours = BackendTime::Now().timeSince(created) / TimeUtilsMS::hours(1);
    // Rounds to the nearest day instead of cutting off: 30 hours are 1.25 days and give 1, while
    // 40 hours are about 1.67 and give 2.
    const int days = Math::roundToInt(static_cast<double>(hours) / 24);
    // A creation time well ahead of the present gives a negative number, which is reported as -1
    // as well. Day 365 is still reported, and 366 is not.
    return days < 0 || days > 365 ? -1 : days;
}

// Names the place a purchase came from. Payments in real and in game currency share these two
// keys, so both can be grouped by origin in the same way.
StatisticsParameters getBasicTransactionParameters(const PurchaseReferer& referer) {
    return {{"referer", referer.referer}, {"refererId", referer.refererId}};
}

// Adds the player's standing at the moment of the report. purchaseIndex is the length of the
// recorded payment list, so it counts this payment too once it has been recorded, and it is 0
// while there is no record.
StatisticsParameters getPaymentStatisticsParameters(const PurchaseReferer& referer,
                                                    const std::string& fullId) {
    return getBasicTransactionParameters(referer)
        .setInt("purchaseIndex", Lists::count(payments()))
        .setInt("daysSinceInstall", daysSinceInstall())
        .setString("fullId", fullId);
}

// Serves payments that are begun or cancelled, where the product itself is the source of the price
// and the category. A completed payment builds its own report, because its category comes from the
// benefit and its native product from the store's transaction.
RealMoneyReport describePayment(const PaymentBriefInfo& payment, const InAppProduct& product,
                                const PurchaseReferer& referer) {
    return {.transactionId = payment.transactionId.toString(),
            .productId = product.id,
            .price = product.price,
            .category = enumName(static_cast<PaymentCategory>(product.category)),
            .nativeProduct = product.nativeProduct,
            .additionalArguments =
                getPaymentStatisticsParameters(referer, payment.fullProductId())};
}

/// Judges by the payments that came before this one.
void logPayerMilestones(const PaymentBriefInfo& payment, const std::string& productId) {
    int count = 0;
    int highest = 0;
    int total = 0;
    for (const PaymentBriefInfo& earlier : payments()) {
        // This payment may already be in the list. It is left out by its transaction id, as
        // otherwise a first purchase would count itself and never be seen as the first.
        if (earlier.transactionId != payment.transactionId) {
            ++count;
            highest = std::max(highest, earlier.dollarPrice);
            total += earlier.dollarPrice;
        }
    }
    // Earlier payments carry their recorded dollar price, while this one is looked up in the price
    // list.
    const int price = PricelistManager::Instance().getDollarPrice(payment.gameProductId);
    const StatisticsParameters parameters{{"purchaseId", productId}};
    // The three tests are independent, so one payment can pass them all: a first purchase for 100
    // sends all three events.
    if (count == 0) {
        Statistics2::logEvent("First Purchase", parameters);
        Statistics2_AppsFlyer::logDirectEvent("Unique_PU");
    }
    // True once at most for a growing history: after 5, a payment of 10 passes, and a later one of
    // 20 fails because the highest is then 10.
    if (highest < ANALYTICS_BIG_PURCHASE && price >= ANALYTICS_BIG_PURCHASE) {
        Statistics2::logEvent("First Big Purchase", parameters);
    }
    // Passes only for the payment that crosses the line. With 95 paid before, a price of 5 makes
    // 100 and is reported; the next payment starts from 100 and is not.
    if (total < ANALYTICS_TOTAL_BIG_PURCHASE && total + price >= ANALYTICS_TOTAL_BIG_PURCHASE) {
        Statistics2::logEvent("Total Big Purchase", parameters);
    }
}

} // namespace

void AnalyticsManager::logRealMoneyPaymentInitiated(const PaymentBriefInfo& paymentInfo,
                                                    const InAppProduct& product,
                                                    RefererCategory referer,
                                                    const std::string& refererId) {
    Statistics2::logRealMoneyPaymentInitiated(
        describePayment(paymentInfo, product, {referer, refererId}));
}

void AnalyticsManager::logRealMoneyPaymentCancel(const PaymentBriefInfo& paymentInfo,
                                                 const InAppProduct& product,
                                                 RefererCategory referer,
                                                 const std::string& refererId) {
    RealMoneyReport report = describePayment(paymentInfo, product, {referer, refererId});
    // Replaces the product's own id with the full one before anything is sent, so that the cancel
    // report and the attribution event name the same product.
    report.productId = paymentInfo.fullProductId();
    Statistics2::logRealMoneyPaymentCancel(report);
    logAttributionEvent("purchase_failed", {{"SKU", report.productId}});
}

// Reports a completed payment in order: the benefit, the payment itself, the transaction with both
// sides, and last the payer milestones. The same full product id is used in all of them, so that
// they can be matched.
void AnalyticsManager::logRealMoneyPayment(const PaymentBriefInfo& paymentInfo,
                                           const InAppProduct& product,
                                           const Ref<INativeProduct>& storeTransaction,
                                           RefererCategory referer, const std::string& refererId,
                                           const CurrentEvent& currentEvent) {
    const std::string productId = paymentInfo.fullGameProductId();
    const std::string transactionId = paymentInfo.transactionId.toString();
    const std::optional<TransactionBenefit> benefit =
        PricelistManager::Instance().getPurchaseBenefit(
            {paymentInfo.gameProductId, paymentInfo.variationId});
    // A product without a known benefit skips this step, but the payment is still reported below.
    // PartOfEvent marks the contents as belonging to this purchase, whose transaction is sent
    // separately.
    if (benefit) {
        TransactionBenefitProcessor::Instance().logBenefitToAnalytics(
            GameEconomyAnalyticsType::PartOfEvent, *benefit, referer, currentEvent, productId,
            GameEconomyType::Purchased);
    }
    Statistics2::logRealMoneyPayment(
        {.transactionId = transactionId,
         .productId = productId,
         .price = product.price,
         .category = benefit ? benefit->category.value_or("") : "",
         .nativeProduct = storeTransaction,
         .additionalArguments = getPaymentStatisticsParameters({referer, refererId}, productId)});
    NewAnalyticsManager::Instance().logRealMoneyTransaction(transactionId, productId, referer,
                                                            product.price, benefit);
    logPayerMilestones(paymentInfo, productId);
}

// A renewal is reported as a payment with a fixed referer, as no place in the game led to it. It
// does not go through logPayerMilestones, so it cannot be announced as a first or big purchase.
// storeTransaction must not be null, since its id is read at once.
void AnalyticsManager::logRealMoneySubscriptionRenewal(
    const InAppSubscription& subscription, const Ref<INativeProduct>& storeTransaction) {
    const PurchaseReferer renewal{RefererCategory::SubscriptionRenewal, "SubscriptionRenewal"};
    Statistics2::logRealMoneyPayment(
        {.transactionId = storeTransaction->transactionID().value_or(""),
         .productId = subscription.id,
         .price = subscription.price,
         .category = "SubscriptionRenewal",
         .nativeProduct = storeTransaction,
         .additionalArguments = getPaymentStatisticsParameters(renewal, subscription.id)});
    Statistics2::logEvent("subscription_renewal", {{"productId", subscription.id}});
}

void AnalyticsManager::logSalePurchase(const std::string& saleId,
                                       const PaymentProductId& purchaseId) {
    Statistics2::logEvent("SalePurchase",
                          {{"saleId", saleId}, {"purchaseId", purchaseId.ToString()}});
}

void AnalyticsManager::logOfferState(const std::string& offerId, const PaymentProductId& purchaseId,
                                     OfferState state, OfferReferrer referrer) {
    // Every state but Conversion is reported as a showing. The flag picks both the status and the
    // event name, so the two cannot disagree.
    const bool isBought = state == OfferState::Conversion;
    const StatisticsParameters parameters{{"OfferID", offerId},
                                          {"SKU", purchaseId.ToString()},
                                          {"Status", isBought ? "purch" : "show"},
                                          {"Placement", referrer}};
    Statistics2_AppsFlyer::logDirectEvent("Offer", parameters);
    Statistics2::logEvent(isBought ? "Sale Purchase" : "Sale Shown", parameters);
}

void AnalyticsManager::logProductPurchase(GameEconomyType type, const IGamePurchase& product,
                                          RefererCategory referer,
                                          const CurrentEvent& currentEvent) {
    // Only what the product gives is logged here; its price is not part of this call.
    TransactionBenefitProcessor::Instance().logBenefitToAnalytics(
        GameEconomyAnalyticsType::PartOfEvent, product.benefit, referer, currentEvent,
        product.fullProductId(), type);
}

// Reports currency spent on something, with or without a known prize. The payment and usage
// reports go out in either case; the prize decides which path reports the transaction.
void AnalyticsManager::logInnerCurrencyUsage(const std::string& productId,
                                             const std::optional<TransactionBenefit>& prize,
                                             int priceAmount, PaymentCurrency currency,
                                             const PurchaseReferer& referer,
                                             const CurrentEvent& currentEvent) {
    const std::string currencyName = enumName(currency);
    const StatisticsParameters origin = getBasicTransactionParameters(referer);
    Statistics2::logInnerMoneyPayment({.productId = productId,
                                       .priceAmount = priceAmount,
                                       .priceCurrencyId = currencyName,
                                       .category = enumName(referer.referer),
                                       .additionalArguments = origin});
    // The currency's name in lower case is itself the key, and the amount its value, so the key
    // differs from one currency to another.
    const StatisticsParameters usage{{Strings::toLower(currencyName), priceAmount},
                                     {"productId", productId}};
    Statistics2::logEvent(fmt::format("{} Usage", currencyName), usage.with(origin));
    // With a prize, the spending is marked as part of an event and the transaction is sent below
    // with both sides. Without one it is marked Standalone, so logGameEconomyEvent may report it
    // itself. Marking both as Standalone could report one purchase twice.
    logGameEconomyEvent(
        prize ? GameEconomyAnalyticsType::PartOfEvent : GameEconomyAnalyticsType::Standalone,
        GameEconomyType::Consumed, currency, priceAmount, referer.referer, currentEvent, productId);
    if (prize) {
        const TransactionBenefit spent = NewAnalyticsManager::getBenefitSpentForCurrency(
            GameEconomyType::Consumed, currency, priceAmount);
        NewAnalyticsManager::Instance().logInAppPurchase(spent, prize, referer.referer,
                                                         currentEvent, productId);
    }
}

void AnalyticsManager::logGameEconomyEvent(GameEconomyAnalyticsType analyticsType,
                                           GameEconomyType type, PaymentCurrency currency,
                                           int amount, RefererCategory referer,
                                           const CurrentEvent& currentEvent,
                                           const std::optional<std::string>& productId) {
    // Returns before the totals are touched, so nothing is counted until isInit_ is set.
    if (!isInit_) {
        return;
    }
    // The limit holds for crystals alone and is itself allowed: 50,000 passes and 50,001 sets the
    // flag. It is set before the event below is sent.
    if (currency == PaymentCurrency::Crystals && amount > MAX_CRYSTALS_TRANSACTION) {
        setNotAnalytics(true);
    }
    DeltaDnaAnalytics::logEvent("game_economy",
                                {{"resource_name", Strings::toLower(enumName(currency))},
                                 {"resource_quantity", amount},
                                 {"source_type", Strings::toLower(enumName(type))},
                                 {"source_context", referer},
                                 {"source_context_detail", productId.value_or("")}},
                                currentEvent);
    // Runs for both analytics types, as a movement that belongs to a purchase changes the player's
    // totals too.
    countCurrency(type, currency, amount);
    // A movement that is part of an event stops here, because its caller reports the transaction.
    // For a standalone one, the currency and type must also pass shouldReportCurrency.
    if (analyticsType == GameEconomyAnalyticsType::Standalone &&
        NewAnalyticsManager::shouldReportCurrency(type, currency)) {
        NewAnalyticsManager::Instance().logInAppPurchase(
            NewAnalyticsManager::getBenefitSpentForCurrency(type, currency, amount),
            NewAnalyticsManager::getBenefitReceivedForCurrency(type, currency, amount), referer,
            currentEvent, productId);
    }
}

void AnalyticsManager::countCurrency(GameEconomyType type, PaymentCurrency currency, int amount) {
    using Info = AccumulatedUserInfo;
    const bool isEarned = type == GameEconomyType::Earned;
    if (currency == PaymentCurrency::Coins) {
        // Earned coins go into two totals, today's and the overall one. Crystals have no daily
        // total here.
        if (isEarned) {
            count(&Info::coinsToday, amount);
        }
        count(isEarned ? &Info::coinsEarned : &Info::coinsSpent, amount);
    } else if (currency == PaymentCurrency::Crystals) {
        count(isEarned ? &Info::crystalsEarned : &Info::crystalsSpent, amount);
    } else if (currency == PaymentCurrency::Energy && !isEarned) {
        const int spent = count(&Info::energySpent, amount);
        // The milestone is judged by the total that count returns, not by this amount: a total of
        // 140 sends energy_140. Earned energy never gets here.
        if (Lists::contains(ENERGY_MILESTONES, spent)) {
            logAttributionEvent(fmt::format("energy_{}", spent));
        }
    }
}
