#pragma once

#include <optional>

struct PaymentConfirmationInfo;
struct TransactionBenefit;

/// A bought balance that a timed feature pays and shows with its own pop-up, as the Gems Bank
/// does, has that feature's confirmation in place of the reward's. The feature answers it, wired
/// by the roof.
class IOwnConfirmations {
public:
    virtual ~IOwnConfirmations() = default;

    /// Nothing unless a feature confirms this gift itself.
    virtual std::optional<PaymentConfirmationInfo>
    confirmation(const TransactionBenefit& gift) const = 0;
};
