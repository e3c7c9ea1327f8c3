#pragma once

#include "economy/rewards/transaction_benefit.h"
#include "framework/bootstrap/payment_product_id.h"
#include "framework/patterns/manager.h"
#include "services/store/subscription_records.h"

/// What every product of the price list has.
struct IGamePurchase {
    /// For a child product, its parent's id, a point and its own.
    std::string fullProductId() const;

    std::string productId;
    /// Empty unless this is a child product.
    std::string parentProductId;
    TransactionBenefit benefit;
};

/// A child product: other contents for the price of its parent. Most offers are one.
struct ExtraBenefit : IGamePurchase {
    void fromJSON(const JSONObject& json);
};

/// A product sold for real money.
struct Purchase : IGamePurchase {
    const ExtraBenefit* getChildProduct(const std::string& childId) const {
        return extraBenefits.find(childId);
    }
    void fromJSON(const JSONObject& json);

    int dollarPrice = 0;
    OrderedMap<std::string, ExtraBenefit> extraBenefits;
};

/// A product sold for crystals or, when it has no crystal price, for coins.
struct InnerProduct : IGamePurchase {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    int coinsPrice = 0;
    int crystalsPrice = 0;
};

/// What the backend sells, as it tells with every authentication. What it lacks is null.
class FullPriceList {
public:
    const Purchase* getProductById(const std::string& productId) const {
        return idsToPaymentPurchases_.find(productId);
    }
    const InnerProduct* getInnerPurchaseById(const std::string& productId) const {
        return idsToInnerPurchases_.find(productId);
    }
    const std::vector<RealMoneySubscription>& subscriptions() const { return subscriptions_; }

    /// Of two products with one id, the first stays.
    void fromJSON(const JSONObject& json);

private:
    OrderedMap<std::string, InnerProduct> idsToInnerPurchases_;
    OrderedMap<std::string, Purchase> idsToPaymentPurchases_;
    std::vector<RealMoneySubscription> subscriptions_;
};

/// Holds the price list. The pointers that it gives are good until the next authentication.
class PricelistManager : public Manager<PricelistManager> {
public:
    void init() override {}

    const FullPriceList& priceList() const { return priceList_; }
    void setNewPriceList(FullPriceList priceList) { priceList_ = std::move(priceList); }

    const Purchase* getProductById(const std::string& productId) const {
        return priceList_.getProductById(productId);
    }
    /// The parent, for the id of a child product.
    const Purchase* getProduct(const PaymentProductId& id) const {
        return getProductById(id.productId);
    }
    /// The child's, if the id names one.
    std::optional<TransactionBenefit> getPurchaseBenefit(const PaymentProductId& id) const;
    // Both are 0 for what the list lacks.
    int getDollarPrice(const std::string& productId) const;
    int getCrystalsPrice(const std::string& innerProductId) const;

private:
    FullPriceList priceList_;
};
