#pragma once

#include "economy/payments/payment_records.h"
#include "framework/bootstrap/payment_product_id.h"
#include "framework/patterns/manager.h"

/// The extra crystals for the first purchase of a pack. The payment carries them as a named
/// balance, which the backend grants along with the pack and the client then turns into crystals,
/// so that they can be shown apart.
class FirstPurchaseBonusManager : public Manager<FirstPurchaseBonusManager> {
public:
    static constexpr const char* PURCHASE_CRYSTALS_BONUS_BALANCE_ID = "firstPurchaseBonusCrystals";

    /// Only whether the store advertises the bonus.
    static bool isFeatureEnabled();

    /// Pays out a bonus that was granted in an earlier session and never turned into crystals.
    void init() override;

    /// Nothing for a product that has none, or has been bought before.
    std::optional<TransactionBenefit> getPurchaseBonusBenefit(const PaymentProductId& id) const;
    void appendFirstPurchaseBonus(TransactionBenefit& benefit, const PaymentProductId& id) const;

    /// Turns a payment's bonus into crystals, and answers what to show. When the record does not
    /// hold the payment yet there is nothing to show, and the crystals follow with the record.
    std::optional<TransactionBenefit> givePurchaseBonus(const PaymentFullInfo& payment);

private:
    void payOwedBonuses();

    /// The payments that no record has brought yet.
    std::vector<PaymentFullInfo> owed_;
};
