/*
 * Translates the game's benefits and spending into WrenProduct and WrenReward values and passes
 * them to UWrenAnalytics. createInAppReward does the conversion, and the log methods reach it
 * directly or through createReward, which adds a name. The currency helpers go the other way
 * round: they build a benefit from a single currency and amount, and decide whether it counts as
 * spent or received. Nothing is stored between calls.
 */
#include "analytics/new_analytics_manager.h"

#include "economy/referer.h"
#include "economy/rewards/transaction_benefit.h"

#include <fmt/core.h>

// What the publisher's kit is told of rewards: the game's benefits as its products.

namespace {

/// The one named balance that is reported as a currency, and not as an item.
constexpr const char* LOLLIPOP_BALANCE = "lollipop";

// Drops zero and negative amounts, so a product lists only what was really given or spent.
void addIfAny(std::vector<WrenProduct::Entry>& entries, WrenProduct::Entry entry) {
    if (entry.amount > 0) {
        entries.push_back(std::move(entry));
    }
}

// Puts the amount into the one field that fits the currency. Lollipops have no field of their own
// and go in as a named balance; tickets leave the benefit empty.
TransactionBenefit benefitOf(PaymentCurrency currency, int amount) {
    TransactionBenefit benefit;
    switch (currency) {
    case PaymentCurrency::Coins:
        return {.coins = amount};
    case PaymentCurrency::Crystals:
        return {.crystals = amount};
    case PaymentCurrency::Energy:
        return {.energy = amount};
    case PaymentCurrency::Experience:
        return {.experience = amount};
    case PaymentCurrency::Lollipops:
        return BonusGiftExtensions::addBalance(benefit, LOLLIPOP_BALANCE, amount);
    case PaymentCurrency::Tickets:
        break;
    }
    return benefit;
}

} // namespace

// An absent benefit gives an empty product, not an error, so callers can pass one side of a trade
// as missing.
WrenProduct NewAnalyticsManager::createInAppReward(const OptionalBenefit& benefit) {
    WrenProduct product;
    if (!benefit) {
        return product;
    }
    // Bound by reference, so the entries land in product itself; a copy here would leave the
    // returned product empty.
    auto& [currencies, items, realCurrency] = product;
    addIfAny(currencies, {"Coins", "Soft", benefit->coins});
    addIfAny(currencies, {"Crystals", "Hard", benefit->crystals});
    addIfAny(currencies, {"Energy", "Soft", benefit->energy});
    addIfAny(currencies, {"Lollipops", "Soft", benefit->balances.getBalance(LOLLIPOP_BALANCE)});
    // Divided by 1000 before the cast to int, so the larger number never has to fit. A value of
    // 1800000 becomes 1800, and anything below 1000 becomes 0 and is dropped.
    addIfAny(items, {"unlimitedEnergySeconds", "energy",
                     static_cast<int>(benefit->unlimitedEnergy / 1000)});
    for (const std::string& id : benefit->balances.currencies()) {
        // Lollipops were already added as a currency above; without this check they would be
        // reported twice.
        if (id != LOLLIPOP_BALANCE) {
            addIfAny(items, {id, "balance", benefit->balances.getBalance(id)});
        }
    }
    // Merge items and decors are added without the amount check of addIfAny; a decor always counts
    // as 1. A decor with task 9 and serverId 2 is named "task9.variation2".
    for (const MergeItemBenefit& item : benefit->mergeItems) {
        items.push_back({item.mergeItemSerializationId, "mergeItem." + item.tableId, item.amount});
    }
    for (const DecorId& decor : benefit->tasksDecors) {
        items.push_back({fmt::format("task{}.variation{}", decor.taskId, decor.serverId),
                         "decor." + decor.worldId, 1});
    }
    return product;
}

// Keeps "no reward" apart from "empty reward": without a benefit there is no value at all, while a
// benefit with nothing in it still gives a named reward with an empty product.
std::optional<WrenReward> NewAnalyticsManager::createReward(const std::string& name,
                                                            const OptionalBenefit& benefit) {
    return benefit ? std::optional(WrenReward{name, createInAppReward(benefit)}) : std::nullopt;
}

// Mirror of getBenefitReceivedForCurrency: for one type and amount, exactly one of them carries
// the amount and the other is empty. Consuming 50 coins gives 50 coins spent and nothing received;
// any other type gives the reverse.
TransactionBenefit NewAnalyticsManager::getBenefitSpentForCurrency(GameEconomyType type,
                                                                   PaymentCurrency currency,
                                                                   int amount) {
    return type == GameEconomyType::Consumed ? benefitOf(currency, amount) : TransactionBenefit();
}

TransactionBenefit NewAnalyticsManager::getBenefitReceivedForCurrency(GameEconomyType type,
                                                                      PaymentCurrency currency,
                                                                      int amount) {
    return type == GameEconomyType::Consumed ? TransactionBenefit() : benefitOf(currency, amount);
}

// Experience is never reported, whichever way it moves. Energy is reported when it is gained but
// not when it is consumed.
bool NewAnalyticsManager::shouldReportCurrency(GameEconomyType type, PaymentCurrency currency) {
    const bool isEnergyUse =
        type == GameEconomyType::Consumed && currency == PaymentCurrency::Energy;
    return !isEnergyUse && currency != PaymentCurrency::Experience;
}

void NewAnalyticsManager::logMergeItemCollected(const std::string& productId,
                                                const TransactionBenefit& benefit) {
    UWrenAnalytics::logItemCollected(createReward(productId, benefit));
}

void NewAnalyticsManager::logInAppPurchase(const OptionalBenefit& spent,
                                           const OptionalBenefit& received, RefererCategory referer,
                                           const CurrentEvent&,
                                           const std::optional<std::string>& productId) {
    // The referer serves as the category and, when no product id is given, as the product name
    // too.
    const std::string category = enumName(referer);
    UWrenAnalytics::logInGameTransaction(productId.value_or(category), category,
                                         createInAppReward(spent), createInAppReward(received));
}

void NewAnalyticsManager::logRealMoneyTransaction(const std::string& transactionId,
                                                  const std::string& productId,
                                                  RefererCategory referer, const InAppPrice& price,
                                                  const OptionalBenefit& benefit) {
    UWrenAnalytics::logRealMoneyTransaction(transactionId, productId, enumName(referer), price,
                                            createInAppReward(benefit));
}

// The reward name is built from the mission id, so a mission "x" is rewarded with
// "missionReward.x". If reward is absent, the mission is still logged as completed, without a
// reward.
void NewAnalyticsManager::logMissionEnd(MissionType type,
                                        const std::optional<std::string>& category,
                                        const std::string& id, const OptionalBenefit& reward) {
    UWrenAnalytics::logMissionCompleted(enumName(type), category, id,
                                        createReward("missionReward." + id, reward));
}

void NewAnalyticsManager::logLevelCompleted(MissionType levelType, const std::string& levelsName,
                                            int level, const OptionalBenefit& reward) {
    const std::string type = enumName(levelType);
    // Type, levels name and number together make the name distinct for each level; for level 4 of
    // "main_experience" it ends in ".main_experience.4".
    const std::string rewardName = fmt::format("levelReward.{}.{}.{}", type, levelsName, level);
    UWrenAnalytics::logLevelCompleted(type, levelsName, level, createReward(rewardName, reward));
}
