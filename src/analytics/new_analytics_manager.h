/*
 * Gives game code one manager for its events and the analytics kit an agent to call back, in the
 * same object. Game code logs events and adds up energy through the public part, and the kit
 * collects those sums through the private override. The static helpers work on their arguments
 * alone, without an instance.
 */
#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "framework/patterns/manager.h"
#include "platform/base/task.h"
#include "services/analytics/u_wren_analytics.h"

// Declared only, which is enough for the signatures here. Code that builds an OptionalBenefit or
// receives a TransactionBenefit must include the full definition.
struct InAppPrice;
struct TransactionBenefit;
// A scoped enum has int as its underlying type by default, so this declaration is enough to pass
// it by value.
enum class PaymentCurrency;
enum class RefererCategory;

/// Feeds the publisher's analytics kit, and supplies the state of the game that the kit attaches to
/// every event.
class NewAnalyticsManager : public Manager<NewAnalyticsManager>, public IWrenAnalyticsAgent {
public:
    using OptionalBenefit = std::optional<TransactionBenefit>;

    void init() override;
    // Becomes true at the end of init; logAbCohort waits for it.
    bool isInit() const { return isInit_; }

    static WrenProduct createInAppReward(const OptionalBenefit& benefit);
    // The result may be empty, so check it before use.
    static std::optional<WrenReward> createReward(const std::string& name,
                                                  const OptionalBenefit& benefit);
    static TransactionBenefit getBenefitSpentForCurrency(GameEconomyType type,
                                                         PaymentCurrency currency, int amount);
    static TransactionBenefit getBenefitReceivedForCurrency(GameEconomyType type,
                                                            PaymentCurrency currency, int amount);
    static bool shouldReportCurrency(GameEconomyType type, PaymentCurrency currency);

    /// Energy comes and goes too often for events of its own, so the next event carries the sums.
    void addEnergy(int amount) { addedEnergy_ += amount; }
    // Takes what was spent as a positive amount. It has a sum of its own and does not lower the
    // earned one: earning 10 and spending 4 is sent as 10 and 4, not as 6.
    void useEnergy(int amount) { usedEnergy_ += amount; }

    void logMergeItemCollected(const std::string& productId, const TransactionBenefit& benefit);
    void logShopOpened(GameShopType type, const std::optional<std::string>& shopId);
    void logInAppPurchase(const OptionalBenefit& spent, const OptionalBenefit& received,
                          RefererCategory referer, const CurrentEvent& currentEvent,
                          const std::optional<std::string>& productId);
    void logRealMoneyTransaction(const std::string& transactionId, const std::string& productId,
                                 RefererCategory referer, const InAppPrice& price,
                                 const OptionalBenefit& benefit);
    /// Waits for `init` first.
    Task<void> logAbCohort(std::string experimentName, std::string cohort);
    // A mission without a category passes an empty optional, which is handed on as it is.
    void logMissionStart(MissionType type, const std::optional<std::string>& category,
                         const std::string& id);
    void logMissionEnd(MissionType type, const std::optional<std::string>& category,
                       const std::string& id, const OptionalBenefit& reward);
    void logLevelStart(MissionType levelType, const std::string& levelsName, int level);
    void logLevelCompleted(MissionType levelType, const std::string& levelsName, int level,
                           const OptionalBenefit& reward);
    void logFeatureUnlock(FeatureType type, const std::string& featureId);

private:
    // Private because it is more than a getter: a call that finds a snapshot empties both energy
    // sums, and an extra call would take them away from the next event.
    void appendAdditionalData(JSONObject& data) override;

    // Both sums live in memory only, and they also grow before init has run.
    int addedEnergy_ = 0;
    int usedEnergy_ = 0;
    bool isInit_ = false;
};
