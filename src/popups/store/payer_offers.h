#pragma once

#include "economy/rewards/transaction_benefit.h"
#include "framework/bootstrap/payment_product_id.h"

class InAppProduct;

/// One offer of a table: a child product of the price list, or something free.
struct DailyOffer {
    static DailyOffer create(TransactionBenefit benefit) {
        return {std::move(benefit), std::nullopt};
    }
    /// Nothing when the price list lacks it.
    static std::optional<DailyOffer> create(const PaymentProductId& id);

    Ref<InAppProduct> getProduct() const;
    /// As the store words it; empty when the store does not know the product.
    std::string getPrice() const;
    std::string ToString() const { return productId ? productId->ToString() : ""; }

    TransactionBenefit gift;
    /// None for a free offer.
    std::optional<PaymentProductId> productId;
};

/// The offers for the players who have paid between two sums of whole dollars, both included.
struct PayerGroup {
    int offersCount() const { return static_cast<int>(offers.size()); }
    /// Null past the last.
    const DailyOffer* getOfferByDay(int day) const;
    bool isBelongToThisGroup(int sum) const;
    /// "5 - 10", "70+".
    std::string ToString() const;

    std::vector<DailyOffer> offers;
    int minPurchasesSum = 0;
    /// None for no limit.
    std::optional<int> maxPurchasesSum = {};
};

/// A table of offers by how much the player has paid so far. What the price list lacks is logged,
/// and left out of its groups.
class PayerOffers {
public:
    /// All that the table may offer, in the order in which each group offers it.
    explicit PayerOffers(std::vector<PaymentProductId> offersIds = {});

    /// Those of the table's offers that are among these.
    std::vector<DailyOffer> generateOffersByIds(const std::vector<PaymentProductId>& ids) const;
    std::optional<DailyOffer> generateOfferByPaymentProductId(const PaymentProductId& id) const;
    void addGroup(PayerGroup group) { payerGroups_.push_back(std::move(group)); }

    /// A sum that two groups share belongs to the earlier. Null when none holds it.
    const PayerGroup* getPayerGroupByPaymentsSum(int sum) const;
    const std::vector<PayerGroup>& getAllPayersGroup() const { return payerGroups_; }
    /// The first there is; null, with an error, in an empty table.
    const DailyOffer* getAnyOffer() const;

private:
    /// Logs each offer that the price list lacks.
    void validatePurchases() const;

    std::vector<PaymentProductId> offersIds_;
    std::vector<PayerGroup> payerGroups_;
};

/// Lets the successive runs of one sale step through the offers of the player's group.
class DailyDealSaleOffer {
public:
    explicit DailyDealSaleOffer(PayerOffers offers) : offers_(std::move(offers)) {}

    /// The parameters for a new run, given those of the sale's last one, if it had any.
    JSONObject getSaleParameters(const std::optional<JSONObject>& lastParameters) const;
    /// Falls back on any offer; null only in an empty table.
    const DailyOffer* getOfferBySaleParameters(const JSONObject& parameters) const;

private:
    const DailyOffer* findOffer(int totalCheck, int variant) const;

    PayerOffers offers_;
};
