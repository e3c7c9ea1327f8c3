#pragma once

#include "services/analytics/statistics_provider.h"

#include <span>

/// The facade's reports, as the rows of a provider's table name them.
enum class StatisticsReport {
    LevelUp,
    PaymentCancel,
    PaymentInitiated,
    Payment,
    InnerPayment,
    FlowPoint,
    LevelWin,
    LevelLose,
    FirstSessionStep,
    /// Goes by the name that the caller gives it.
    Event,
    FirstSessionCompleted,
    FirstSessionSkipped,
    ServiceEvent,
    AhaMoment,
};

/// One row of a provider's table: the name under which its service takes a report. A report
/// without a row sends nothing.
struct StatisticsEventName {
    StatisticsReport report;
    const char* name = nullptr;
};

/// How a service wants the pairs of an event put together.
struct StatisticsEventStyle {
    /// Whether events carry the player's context: the launch with every report but a level-up and
    /// the end of the first session, and the context's level too with those that take the caller's
    /// pairs.
    bool withContext = false;
    /// The caller's pairs under the context and the report's own, or over them.
    bool callersFirst = false;
    /// Only an event of the caller's takes the caller's pairs along.
    bool callersOnlyWithEvents = false;
    /// The key of an inner purchase's currency.
    const char* innerCurrencyKey = "type";
};

/// An analytics provider whose service takes each report as one named event with a list of pairs.
/// The pairs of a report are the same for every such service; a provider gives the names, the
/// style and the sending, and overrides the reports that its service takes in a form of its own.
class EventTableProvider : public IStatisticsProvider {
public:
    void setUserData(const StatisticsUserData& data) override;
    void logLevelUp(int newLevel) override;
    void logRealMoneyPaymentCancel(const RealMoneyReport& payment) override;
    void logRealMoneyPaymentInitiated(const RealMoneyReport& payment) override;
    /// A payment without a price is a failure.
    void logRealMoneyPayment(const RealMoneyReport& payment) override;
    void logInnerMoneyPayment(const InnerMoneyReport& payment) override;
    void logFlowPoint(const std::string& category, const std::string& name) override;
    void logLevelWin(int level, const StatisticsParameters& parameters) override;
    void logLevelLose(int level, const StatisticsParameters& parameters) override;
    void logFirstSessionStep(int stepId, const std::string& stepName,
                             std::int64_t durationMs) override;
    void logEvent(const std::string& name, const StatisticsParameters& parameters) override;
    void logFirstSessionFinish(FirstSessionFinishReason reason, int lastEventId,
                               const std::string& lastEventTitle) override;
    void logServiceEvent(const std::string& type) override;
    void logAhaMoment() override;

protected:
    EventTableProvider(std::span<const StatisticsEventName> names, StatisticsEventStyle style);

    /// Hands one event to the service. The pairs are a list of none when the event has no pairs.
    virtual void sendEvent(const std::string& name, const StatisticsParameters& parameters) = 0;

    /// The launch of the last context, or -1.
    int launch() const { return launch_; }
    /// A report's own pairs with the caller's and the player's context, as the style puts them.
    StatisticsParameters pairsOf(const StatisticsParameters& own,
                                 const StatisticsParameters& callers) const;

private:
    /// What of the player's context a report carries.
    enum class Context { None, Launch, LaunchAndLevel };

    const StatisticsEventName* rowOf(StatisticsReport report) const;
    /// The report under the name of its row, if it has one.
    void send(StatisticsReport report, Context context, const StatisticsParameters& own,
              const StatisticsParameters& callers = StatisticsParameters::none());
    StatisticsParameters merge(Context context, const StatisticsParameters& own,
                               const StatisticsParameters& callers) const;
    StatisticsParameters contextOf(Context context) const;

    std::span<const StatisticsEventName> names_;
    StatisticsEventStyle style_;
    int launch_ = -1;
};
