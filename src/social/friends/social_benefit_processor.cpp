/*
 * Handles the avatars in a reward: applying it on the client unlocks each one through
 * FriendsManager, while the other path changes nothing.
 */
#include "social/friends/social_benefit_processor.h"

#include "economy/rewards/transaction_items.h"
#include "platform/base/log.h"
#include "social/friends/friends_manager.h"

void SocialBenefitProcessor::applyBenefit(Guid, Player&, const TransactionBenefit& benefit,
                                          BackendTime) const {
    // Rewards without avatars pass silently; avatars arriving by this path are only logged.
    if (!benefit.avatars.empty()) {
        Log::error("Should use apply benefit on client");
    }
}

void SocialBenefitProcessor::applyBenefitOnClient(GameEconomyAnalyticsType,
                                                  const TransactionBenefit& benefit,
                                                  RefererCategory, const CurrentEvent&,
                                                  const std::optional<std::string>&) const {
    for (const std::string& avatarId : benefit.avatars) {
        FriendsManager::Instance().unlockCustomAvatar(avatarId);
    }
}

std::optional<PaymentConfirmationInfo>
SocialBenefitProcessor::getConfirmation(const TransactionBenefit&) const {
    // Returns an empty confirmation, which differs from returning no value at all.
    return PaymentConfirmationInfo();
}

TransactionItems SocialBenefitProcessor::getTransactionItems(const TransactionBenefit& gift) const {
    TransactionItems items;
    // One item per avatar id, in the reward's order and with repeats kept; no avatars give an
    // empty list.
    for (const std::string& avatarId : gift.avatars) {
        items.push_back(makeRef<AvatarTransactionItem>(avatarId));
    }
    return items;
}
