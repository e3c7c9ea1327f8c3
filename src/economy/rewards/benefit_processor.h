#pragma once

#include "analytics/analytics_types.h"
#include "app/prizes/transaction_item.h"
#include "app/scenes/in_game_event_info.h"
#include "economy/referer.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/time/backend_time.h"
#include "platform/base/guid.h"

class Player;

/// How a finished purchase is confirmed to the player.
struct PaymentConfirmationInfo {
    enum class ConfirmationType { NoConfirm, Confirm };

    ConfirmationType confirmationType = ConfirmationType::Confirm;
    std::optional<TransactionBenefit> transactionBenefit = {};
};

/// One link of the reward chain: it deals with one kind of a reward's contents and holds no state.
class IBenefitProcessor {
public:
    virtual ~IBenefitProcessor() = default;

    /// Changes the record directly, inside the local apply of an action that carries a reward.
    virtual void applyBenefit(Guid benefitId, Player& player, const TransactionBenefit& benefit,
                              BackendTime actionTime) const = 0;
    /// Grants through the managers, which queue their own actions.
    virtual void applyBenefitOnClient(GameEconomyAnalyticsType analyticsType,
                                      const TransactionBenefit& benefit, RefererCategory referer,
                                      const CurrentEvent& eventInfo,
                                      const std::optional<std::string>& productId) const = 0;
    /// Reports nothing unless overridden.
    virtual void logBenefitToAnalytics(GameEconomyAnalyticsType, const TransactionBenefit&,
                                       RefererCategory, const CurrentEvent&,
                                       const std::optional<std::string>& /*productId*/,
                                       GameEconomyType) const {}
    /// Nothing leaves the answer to the next link.
    virtual std::optional<PaymentConfirmationInfo>
    getConfirmation(const TransactionBenefit& gift) const = 0;
    virtual TransactionItems getTransactionItems(const TransactionBenefit& gift) const = 0;
};

/// Tells the backend by which rules the client processes rewards.
namespace BenefitProcessorVersions {

inline constexpr int Current = 1;

/// For the parameters of every action whose local apply runs `applyBenefit`.
JSONObject appendGiftVersion(JSONObject parameters);

} // namespace BenefitProcessorVersions
