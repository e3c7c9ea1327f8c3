#pragma once

#include "platform/base/ordered.h"
#include "services/analytics/analytics_channel.h"
#include "services/analytics/statistics_provider.h"

/// Reports to a second attribution service, which also makes invite and cross-promotion links. The
/// game configures none, so its static services do nothing.
class Statistics2_AppsFlyer : public IStatisticsProvider {
public:
    struct Config {
        bool isDebug = false;
        std::string appToken;
        std::string appId;
        /// Without one there are no invite links.
        std::string inviteTemplate;
        /// Leaves only purchases and the events named below.
        bool disableNonVitalEvents = false;
        /// The facade's events that are passed on: under their own name, and under another.
        std::vector<std::string> events;
        OrderedMap<std::string, std::string> renameEvents;
    };
    /// Hears the link, or nothing.
    using UrlCallback = Callback<void(std::optional<std::string> url)>;

    explicit Statistics2_AppsFlyer(Config config);

    // These go through the provider that was made last.
    static void
    logDirectEvent(const std::string& name,
                   const StatisticsParameters& parameters = StatisticsParameters::none());
    static void getInviteLink(const std::string& channel, const std::string& campaign,
                              UrlCallback callback);
    static bool isCrossPromoSupported();
    static bool openCrossPromoPackage(const std::string& campaign, const std::string& appStoreId,
                                      const std::string& androidPackage);

    void logLevelUp(int newLevel) override;
    void logRealMoneyPayment(const RealMoneyReport& payment) override;
    void logInnerMoneyPayment(const InnerMoneyReport& payment) override;
    void logFirstSessionStep(int stepId, const std::string& stepName,
                             std::int64_t durationMs) override;
    void logEvent(const std::string& name, const StatisticsParameters& parameters) override;
    void logAhaMoment() override;

private:
    void send(AppsFlyerMessage message, const JSONObject& arguments,
              const StatisticsParameters& parameters = StatisticsParameters::none()) const;
    void sendNonVital(AppsFlyerMessage message, const JSONObject& arguments,
                      const StatisticsParameters& parameters = StatisticsParameters::none()) const;

    Config config_;
};
