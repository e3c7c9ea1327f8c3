#pragma once

#include "economy/rewards/benefit_processor.h"
#include "framework/patterns/manager.h"

#include <memory>
#include <vector>

/// The chain through which every reward passes: crystals, energy, merge items, coins, tickets,
/// experience, task decor, balances, avatars. The game's start-up lists the links in this order.
class TransactionBenefitProcessor : public Singleton<TransactionBenefitProcessor>,
                                    public IBenefitProcessor {
public:
    using Links = std::vector<std::unique_ptr<IBenefitProcessor>>;

    /// The links come from the features that know each kind of content, in the order that the roof
    /// gives once at start-up. Until then a reward has no effect.
    static void setBenefitProcessors(const Links& links) { benefitProcessors_ = &links; }

    /// Coins, tickets, experience and avatars are left to the backend.
    void applyBenefit(Guid benefitId, Player& player, const TransactionBenefit& gift,
                      BackendTime actionTime) const override;
    /// The common way to grant a reward. It ends by planning one delivery for all of it.
    void applyBenefitOnClient(GameEconomyAnalyticsType analyticsType,
                              const TransactionBenefit& benefit, RefererCategory referer,
                              const CurrentEvent& eventInfo = {},
                              const std::optional<std::string>& productId = {}) const override;
    void logBenefitToAnalytics(GameEconomyAnalyticsType analyticsType,
                               const TransactionBenefit& benefit, RefererCategory category,
                               const CurrentEvent& currentEvent,
                               const std::optional<std::string>& productId,
                               GameEconomyType type) const override;
    /// Reports the reward as earned, and then the exchange of the price for it.
    void logBenefitToAnalytics(const TransactionBenefit& price, const TransactionBenefit& benefit,
                               RefererCategory category, const CurrentEvent& currentEvent,
                               const std::optional<std::string>& productId) const;
    /// The first answer in the chain, with the benefit attached.
    std::optional<PaymentConfirmationInfo>
    getConfirmation(const TransactionBenefit& benefit) const override;
    TransactionItems getTransactionItems(const TransactionBenefit& gift) const override;

private:
    static inline const Links* benefitProcessors_ = nullptr;

    static const Links& links();
};

namespace BonusGiftExtensions {

/// The first thing that the reward shows, if any.
Ref<ITransactionItem> asTransactionItem(const TransactionBenefit& benefit);

} // namespace BonusGiftExtensions
