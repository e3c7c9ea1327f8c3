#pragma once

#include <optional>

struct PaymentFullInfo;
struct TransactionBenefit;

/// The weekend sale's bonus on a purchase, for the payments beneath the sale. The weekend sale
/// answers it, wired by the roof, and answers nothing while its manager is not loaded.
class IWeekendSaleBonus {
public:
    virtual ~IWeekendSaleBonus() = default;

    /// While the sale runs, its bonus takes the first purchase's place.
    virtual bool isRunning() const = 0;
    /// Adds the sale's bonus to what a purchase gives, if the purchase earns one.
    virtual void appendTo(TransactionBenefit& purchaseBenefit) const = 0;
    /// What a purchase would bring more, while the sale runs.
    virtual std::optional<TransactionBenefit>
    bonusFor(const TransactionBenefit& purchaseBenefit) const = 0;
    /// Pays the bonus of a purchase that earned one.
    virtual std::optional<TransactionBenefit> give(const PaymentFullInfo& payment) = 0;
};
