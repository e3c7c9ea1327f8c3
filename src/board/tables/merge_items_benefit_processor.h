#pragma once

#include "economy/rewards/benefit_processor.h"

/// The link of the reward chain that puts merge items at the front of their board's pending
/// content. Items for a board that does not exist are dropped.
class MergeItemsBenefitProcessor final : public IBenefitProcessor {
public:
    void applyBenefit(Guid benefitId, Player& player, const TransactionBenefit& benefit,
                      BackendTime actionTime) const override;
    void applyBenefitOnClient(GameEconomyAnalyticsType analyticsType,
                              const TransactionBenefit& benefit, RefererCategory referer,
                              const CurrentEvent& eventInfo,
                              const std::optional<std::string>& productId) const override;
    std::optional<PaymentConfirmationInfo>
    getConfirmation(const TransactionBenefit& gift) const override;
    TransactionItems getTransactionItems(const TransactionBenefit& gift) const override;
};
