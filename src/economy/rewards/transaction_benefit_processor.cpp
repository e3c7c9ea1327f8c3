/*
 * Runs a reward through the registered links, in their order, to pay, report, confirm or display
 * it. The processor has no knowledge of the content: it passes the whole reward to the links and
 * combines their answers. The chain is shared static state that must be set before rewards are
 * granted.
 */
#include "economy/rewards/transaction_benefit_processor.h"

#include "analytics/new_analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "platform/base/lists.h"

// Returns the parameters with the version added, so that the call can be nested where a request is
// put together.
JSONObject BenefitProcessorVersions::appendGiftVersion(JSONObject parameters) {
    return parameters.set("giftVersion", Current);
}

// With no chain set, an empty list stands in, so the loops need no null check. The chain is kept
// by pointer, not copied, so the vector given to `setBenefitProcessors` must outlive every use of
// it.
const TransactionBenefitProcessor::Links& TransactionBenefitProcessor::links() {
    static const Links none;
    return benefitProcessors_ ? *benefitProcessors_ : none;
}

// If a link throws, the ones before it have already changed the record and the ones after it do
// not run.
void TransactionBenefitProcessor::applyBenefit(Guid benefitId, Player& player,
                                               const TransactionBenefit& gift,
                                               BackendTime actionTime) const {
    for (const auto& processor : links()) {
        processor->applyBenefit(benefitId, player, gift, actionTime);
    }
}

void TransactionBenefitProcessor::applyBenefitOnClient(
    GameEconomyAnalyticsType analyticsType, const TransactionBenefit& benefit,
    RefererCategory referer, const CurrentEvent& eventInfo,
    const std::optional<std::string>& productId) const {
    for (const auto& processor : links()) {
        processor->applyBenefitOnClient(analyticsType, benefit, referer, eventInfo, productId);
    }
    // Must follow the loop, so that what the links have buffered for this reward goes out
    // together.
    ApiPendingActions::Instance().sendFromBuffer();
}

void TransactionBenefitProcessor::logBenefitToAnalytics(GameEconomyAnalyticsType analyticsType,
                                                        const TransactionBenefit& benefit,
                                                        RefererCategory category,
                                                        const CurrentEvent& currentEvent,
                                                        const std::optional<std::string>& productId,
                                                        GameEconomyType type) const {
    for (const auto& processor : links()) {
        processor->logBenefitToAnalytics(analyticsType, benefit, category, currentEvent, productId,
                                         type);
    }
}

// The price goes to the purchase event alone; the links see just the reward, as `Earned`.
void TransactionBenefitProcessor::logBenefitToAnalytics(
    const TransactionBenefit& price, const TransactionBenefit& benefit, RefererCategory category,
    const CurrentEvent& currentEvent, const std::optional<std::string>& productId) const {
    logBenefitToAnalytics(GameEconomyAnalyticsType::PartOfEvent, benefit, category, currentEvent,
                          productId, GameEconomyType::Earned);
    NewAnalyticsManager::Instance().logInAppPurchase(price, benefit, category, currentEvent,
                                                     productId);
}

std::optional<PaymentConfirmationInfo>
TransactionBenefitProcessor::getConfirmation(const TransactionBenefit& benefit) const {
    for (const auto& processor : links()) {
        // The order of the links decides: for a gift of crystals and coins the crystals link
        // answers if it comes first, and the coins link is not asked.
        if (auto confirmation = processor->getConfirmation(benefit)) {
            // The whole reward is attached, not only the part that the answering link handles.
            confirmation->transactionBenefit = benefit;
            return confirmation;
        }
    }
    return std::nullopt;
}

TransactionItems
TransactionBenefitProcessor::getTransactionItems(const TransactionBenefit& gift) const {
    TransactionItems items;
    for (const auto& processor : links()) {
        Lists::append(items, processor->getTransactionItems(gift));
    }
    return items;
}

// Gives nullptr when no link has an item to show, so callers must allow for it. The full list is
// built even though only its first item is used.
Ref<ITransactionItem> BonusGiftExtensions::asTransactionItem(const TransactionBenefit& benefit) {
    const auto items = TransactionBenefitProcessor::Instance().getTransactionItems(benefit);
    return items.empty() ? nullptr : items.front();
}
