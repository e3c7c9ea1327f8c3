/*
 * Builds the events of one analytics service and sends them through PublisherKit. The public
 * functions shape their arguments, partly through helpers such as sendWithStep, sendLevel and
 * logAd, and all events leave through send, where the agent can add data. Player values take
 * another path: subscribeToEvents mirrors them into PublisherKit as they change. Subscriptions and
 * agent live in one process-wide Wrapper. Call init before subscribeToEvents, because init drops
 * the existing subscriptions.
 */
#include "services/analytics/u_wren_analytics.h"

#include "core/util/process_wide.h"
#include "framework/ads/video_ad_analytics.h"
#include "platform/base/build_kind.h"
#include "platform/stand_ins/analytics_sdks.h"
#include "services/store/in_app_price.h"

#include <fmt/core.h>

namespace UWrenAnalytics {
namespace {

struct Wrapper {
    ManualSubjectContext context;
    // Weak, so this wrapper does not keep the agent alive; its owner must.
    Weak<IWrenAnalyticsAgent> agent;
};

Wrapper& wrapper() {
    return processWide<Wrapper>();
}

// The additional data is taken by value and handed to the agent first, so that what the agent
// appends goes out with the event. Without an agent the event is sent with the caller's data
// alone.
void send(std::string_view kind, const JSONObject& parameters, JSONObject additionalData = {}) {
    if (wrapper().agent) {
        wrapper().agent->appendAdditionalData(additionalData);
    }
    PublisherKit::logEvent(kind, parameters, additionalData);
}

struct Mission {
    std::string type;
    std::string name;
    std::string id;
    bool isTutorial = false;
};

// A tutorial has no separate title, so its id serves as the name too.
Mission tutorial(const std::string& type, const std::string& id) {
    return {type, id, id, true};
}

// The category, when there is one, takes the place of the name; otherwise the id is used for both.
// isTutorial keeps its default of false.
Mission mission(const std::string& type, const OptionalText& category, const std::string& id) {
    return {type, category.value_or(id), id};
}

// Step 3 named "Intro" gives "3-Intro"; without a name it gives "step_3".
std::string getStepName(int step, const OptionalText& stepName) {
    return stepName ? fmt::format("{}-{}", step, *stepName) : fmt::format("step_{}", step);
}

// Sends two events of the same kind, first for the whole mission and then for the step. With type
// "Intro", id "t1" and step "t1.start", the first has missionType "Intro" and missionID "t1"; the
// second has missionType "Intro_Steps", missionName "t1" and missionID "t1.start". The step's name
// is thus the id of its mission, which links the two.
void sendWithStep(std::string_view kind, const Mission& whole, const std::string& stepId,
                  const OptionalReward& reward = {}) {
    const Mission step{whole.type + "_Steps", whole.id, stepId, whole.isTutorial};
    for (const Mission& each : {whole, step}) {
        send(kind, {{"isTutorial", each.isTutorial},
                    {"missionType", each.type},
                    {"missionName", each.name},
                    {"missionID", each.id},
                    {"attempt", 1},
                    {"score", 0},
                    {"reward", reward}});
    }
}

// Unlike the mission events, these carry no missionID or isTutorial; the id goes out as
// missionName.
void sendLevel(std::string_view kind, const std::string& type, const std::string& missionId,
               int level, const OptionalReward& reward) {
    send(kind, {{"level", level},
                {"attempt", 1},
                {"missionType", type},
                {"missionName", missionId},
                {"reward", reward}});
}

void inAppPurchase(const JSONObject& transaction) {
    send("purchase", {{"transaction", transaction}});
}

// The end of an ad has two names: an interstitial is "hidden", while a rewarded ad gives
// "rewardReceived". An action without a name here yields no text, and logAd then sends nothing.
OptionalText getAdEventType(bool isInterstitial, VideoAdAnalyticsEvent action) {
    switch (action) {
    case VideoAdAnalyticsEvent::Click:
        return "clicked";
    case VideoAdAnalyticsEvent::Finish:
        return isInterstitial ? "hidden" : "rewardReceived";
    case VideoAdAnalyticsEvent::Cancel:
        return "showFailed";
    case VideoAdAnalyticsEvent::Start:
        return "shown";
    default:
        return std::nullopt;
    }
}

void logAd(bool isInterstitial, VideoAdAnalyticsEvent action, const std::string& referrer,
           const OptionalReward& reward) {
    if (const OptionalText eventType = getAdEventType(isInterstitial, action)) {
        // The reward is attached only to Finish, so a caller may pass it with each action without
        // it showing up on "shown" or "clicked".
        send("ad", {{"adType", isInterstitial ? "interstitial" : "rewardedVideo"},
                    {"adEventType", *eventType},
                    {"placement", referrer},
                    {"reward", action == VideoAdAnalyticsEvent::Finish ? reward : std::nullopt},
                    {"adProvider", "unknown"}});
    }
}

} // namespace

// Also ends the mirroring of player values, so after a second init subscribeToEvents must be
// called again.
void init() {
    wrapper().context.unsubscribeAll();
    PublisherKit::initialize({.forwardsToFirebase = false,
                              .forwardsToGameAnalytics = false,
                              .forwardsToDeltaDna = false,
                              .isDebuggerEnabled = IS_DEV_BUILD});
}

void subscribeToEvents(const WrenAnalyticsEvents& events) {
    // The callback keeps the bare pointer to the name, not a copy of the text. The names must
    // therefore outlive the subscription, as string literals do.
    const auto mirror = [](const ISubject<int>& subject, const char* name) {
        subject.subscribe(wrapper().context,
                          [name](int value) { PublisherKit::setPlayerValue(name, value); });
    };
    // Clears the earlier subscriptions first; otherwise a second call would leave the old subjects
    // connected and report values twice.
    wrapper().context.unsubscribeAll();
    mirror(events.hardCurrency, "hardCurrency");
    mirror(events.softCurrency, "softCurrency");
    mirror(events.userLevel, "playerLevel");
    mirror(events.userXp, "playerXp");
}

void setAgent(Weak<IWrenAnalyticsAgent> agent) {
    wrapper().agent = std::move(agent);
}

// Joins the reward, the extra rewards and the key values into one flat object. The key values are
// set last, so they are the ones to check when a key such as "reward" occurs in more than one
// source.
void logEvent(const std::string& name, const WrenAnalyticsParameters& parameters) {
    JSONObject all{{"reward", parameters.reward}};
    for (const JSONObject& more : {parameters.extraRewards, parameters.keyValue.toJsonObject()}) {
        for (const auto& [key, value] : more) {
            all.setValue(key, value);
        }
    }
    // The clone gives send an object of its own, so that what the agent appends does not end up in
    // the caller's parameters.
    send(name, all, parameters.additionalData.clone());
}

void logAbCohort(const std::string& experimentName, const std::string& experimentCohort) {
    send("abCohort", {{"experimentName", experimentName}, {"experimentCohort", experimentCohort}});
}

// A shop without an id is reported with its type as both name and id.
void logShopOpened(const std::string& shopType, const OptionalText& shopId) {
    send("shopEntered", {{"shopName", shopType}, {"shopID", shopId.value_or(shopType)}});
}

void logFeatureUnlock(const std::string& type, const std::string& featureId) {
    send("featureUnlocked",
         {{"eventName", type}, {"featureName", featureId}, {"featureType", type}});
}

// characterID takes the variation, not the character, so two variations of one character share a
// name but differ in id.
void logCharacterUpdated(const std::string& type, const std::string& characterId,
                         const std::string& variationId) {
    send("characterUpdated",
         {{"characterClass", type}, {"characterName", characterId}, {"characterID", variationId}});
}

void logItemCollected(const OptionalReward& reward) {
    send("itemCollected", {{"reward", reward}});
}

void logRealMoneyTransaction(const std::string& transactionId, const std::string& productId,
                             const std::string& category, const InAppPrice& price,
                             const WrenProduct& purchasedProduct) {
    // The price is expressed as a product too, with a single real currency entry: 4.99 in USD
    // becomes USD mapped to 4.99. This gives "spent" the same form as "received".
    const WrenProduct spent{.realCurrency = {{price.currency, price.amount.toFloat()}}};
    inAppPurchase({{"name", category},
                   {"type", "real_money"},
                   {"received", purchasedProduct},
                   {"spent", spent},
                   {"transactionID", transactionId},
                   {"productID", productId}});
}

// Both sides are already products, so they go in unchanged. There is no store involved and
// therefore no transactionID.
void logInGameTransaction(const std::string& productId, const std::string& category,
                          const WrenProduct& price, const WrenProduct& purchasedProduct) {
    inAppPurchase({{"name", category},
                   {"type", "ingame"},
                   {"received", purchasedProduct},
                   {"spent", price},
                   {"productID", productId}});
}

// No record is kept of which tutorials or missions are running, so the caller is responsible for
// the order of start, steps and end.
void logTutorialStart(const std::string& type, const std::string& tutorialId) {
    sendWithStep("missionStarted", tutorial(type, tutorialId), tutorialId + ".start");
}

void logTutorialStep(const std::string& type, const std::string& tutorialId, int step,
                     const OptionalText& stepName) {
    sendWithStep("missionStep", tutorial(type, tutorialId), getStepName(step, stepName));
}

void logTutorialCompleted(const std::string& type, const std::string& tutorialId) {
    sendWithStep("missionCompleted", tutorial(type, tutorialId), tutorialId + ".completed");
}

void logMissionStart(const std::string& type, const OptionalText& category, const std::string& id) {
    sendWithStep("missionStarted", mission(type, category, id), id + ".start");
}

void logMissionStep(const std::string& type, const OptionalText& category, const std::string& id,
                    int step, const OptionalText& stepName) {
    sendWithStep("missionStep", mission(type, category, id), getStepName(step, stepName));
}

// The only mission event that takes a reward; the others leave it empty.
void logMissionCompleted(const std::string& type, const OptionalText& category,
                         const std::string& id, const OptionalReward& reward) {
    sendWithStep("missionCompleted", mission(type, category, id), id + ".completed", reward);
}

void logMissionFailed(const std::string& type, const OptionalText& category,
                      const std::string& id) {
    sendWithStep("missionFailed", mission(type, category, id), id + ".failed");
}

// No reward exists at the start, so an empty one is passed and the field stays in the event.
void logLevelStart(const std::string& type, const std::string& missionId, int level) {
    sendLevel("levelStart", type, missionId, level, {});
}

void logLevelCompleted(const std::string& type, const std::string& missionId, int level,
                       const OptionalReward& reward) {
    sendLevel("levelComplete", type, missionId, level, reward);
}

void logInterstitialAd(VideoAdAnalyticsEvent action, const std::string& referrer) {
    logAd(true, action, referrer, {});
}

void logRewardedAd(VideoAdAnalyticsEvent action, const std::string& referrer,
                   const OptionalReward& reward) {
    logAd(false, action, referrer, reward);
}

} // namespace UWrenAnalytics
