#pragma once

#include "framework/time/backend_time.h"

#include <optional>

template <class T>
class ISubject;
struct PaymentFullInfo;
struct TransactionBenefit;

/// The weekend sale's bonus on a purchase, for the payments and the store beneath the sale. The
/// weekend sale answers it, wired by the roof, and answers nothing while its manager is not
/// loaded.
class IWeekendSaleBonus {
public:
    virtual ~IWeekendSaleBonus() = default;

    /// While the sale runs, its bonus takes the first purchase's place.
    virtual bool isRunning() const = 0;
    /// Whether its manager is loaded; the rest but `isRunning` asks it of a loaded one.
    virtual bool isLoaded() const = 0;
    virtual ISubject<void> started() const = 0;
    virtual BackendTime endTime() const = 0;
    /// Adds the sale's bonus to what a purchase gives, if the purchase earns one.
    virtual void appendTo(TransactionBenefit& purchaseBenefit) const = 0;
    /// What a purchase would bring more, while the sale runs.
    virtual std::optional<TransactionBenefit>
    bonusFor(const TransactionBenefit& purchaseBenefit) const = 0;
    /// Pays the bonus of a purchase that earned one.
    virtual std::optional<TransactionBenefit> give(const PaymentFullInfo& payment) = 0;
};
