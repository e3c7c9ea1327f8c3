#pragma once

#include "economy/rewards/benefit_processor.h"

/// The link of the reward chain that unlocks the custom avatars of a reward among the friends'
/// looks. Only the game applies it: the server keeps no avatars.
class SocialBenefitProcessor final : public IBenefitProcessor {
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
