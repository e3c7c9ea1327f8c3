#pragma once

#include "core/json/json.h"
#include "framework/subjects/subject.h"
#include "platform/base/weak.h"
#include "services/analytics/statistics_parameters.h"
#include "services/analytics/wren_records.h"

struct InAppPrice;
enum class VideoAdAnalyticsEvent;

/// Adds the state of the game to each of the kit's events.
class IWrenAnalyticsAgent {
public:
    virtual ~IWrenAnalyticsAgent() = default;

    virtual void appendAdditionalData(JSONObject& additionalData) = 0;
};

/// The player's values that the kit follows.
struct WrenAnalyticsEvents {
    ISubject<int> userLevel;
    ISubject<int> userXp;
    ISubject<int> softCurrency;
    ISubject<int> hardCurrency;
};

struct WrenAnalyticsParameters {
    StatisticsParameters keyValue;
    std::optional<WrenReward> reward;
    JSONObject additionalData;
    JSONObject extraRewards;
};

/// The game's one access to the publisher's analytics kit. A `type` or a `category` is the name of
/// one of the game's enumerators.
namespace UWrenAnalytics {

using OptionalText = std::optional<std::string>;
using OptionalReward = std::optional<WrenReward>;

void init();
/// In place of those that were followed before.
void subscribeToEvents(const WrenAnalyticsEvents& events);
void setAgent(Weak<IWrenAnalyticsAgent> agent);

void logEvent(const std::string& name, const WrenAnalyticsParameters& parameters);
void logAbCohort(const std::string& experimentName, const std::string& experimentCohort);
void logShopOpened(const std::string& shopType, const OptionalText& shopId);
void logFeatureUnlock(const std::string& type, const std::string& featureId);
void logCharacterUpdated(const std::string& type, const std::string& characterId,
                         const std::string& variationId);
void logItemCollected(const OptionalReward& reward);

void logRealMoneyTransaction(const std::string& transactionId, const std::string& productId,
                             const std::string& category, const InAppPrice& price,
                             const WrenProduct& purchasedProduct);
void logInGameTransaction(const std::string& productId, const std::string& category,
                          const WrenProduct& price, const WrenProduct& purchasedProduct);

// Each of these sends two events: one about the mission, and one about its step.
void logTutorialStart(const std::string& type, const std::string& tutorialId);
void logTutorialStep(const std::string& type, const std::string& tutorialId, int step,
                     const OptionalText& stepName = {});
void logTutorialCompleted(const std::string& type, const std::string& tutorialId);
void logMissionStart(const std::string& type, const OptionalText& category, const std::string& id);
void logMissionStep(const std::string& type, const OptionalText& category, const std::string& id,
                    int step, const OptionalText& stepName = {});
void logMissionCompleted(const std::string& type, const OptionalText& category,
                         const std::string& id, const OptionalReward& reward);
void logMissionFailed(const std::string& type, const OptionalText& category, const std::string& id);

void logLevelStart(const std::string& type, const std::string& missionId, int level);
void logLevelCompleted(const std::string& type, const std::string& missionId, int level,
                       const OptionalReward& reward);

void logInterstitialAd(VideoAdAnalyticsEvent action, const std::string& referrer);
void logRewardedAd(VideoAdAnalyticsEvent action, const std::string& referrer,
                   const OptionalReward& reward);

} // namespace UWrenAnalytics
