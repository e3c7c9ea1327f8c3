/*
 * Turns the facade's reports into named events with one list of pairs each. Most log methods build
 * the report's own pairs and give them to send, which looks up the event's name, merges in the
 * context and the caller's pairs, and calls the sendEvent of the derived class. The launch in the
 * context is the one last given to setUserData, while the level is read from Statistics2 as the
 * event is put together.
 */
#include "services/analytics/event_table_provider.h"

#include "platform/base/lists.h"
#include "services/analytics/statistics2.h"

namespace {

/// The pairs of both, those of `more` set over the others; a list of none only when both are.
StatisticsParameters join(const StatisticsParameters& pairs, const StatisticsParameters& more) {
    return more.isNone() ? pairs : pairs.with(more);
}

} // namespace

// Keeps only a view of the table, so the array behind it must outlive the provider.
EventTableProvider::EventTableProvider(std::span<const StatisticsEventName> names,
                                       StatisticsEventStyle style)
    : names_(names), style_(style) {}

StatisticsParameters EventTableProvider::contextOf(Context context) const {
    // A style without context overrides whatever the report asks for.
    if (!style_.withContext || context == Context::None) {
        return StatisticsParameters::none();
    }
    // The launch is -1 until setUserData has been called.
    StatisticsParameters pairs{{"launch", launch_}};
    if (context == Context::LaunchAndLevel) {
        pairs.setInt("level", Statistics2::getUserLevel());
    }
    return pairs;
}

// Null when the table has no such row, so callers test the result before they use it.
const StatisticsEventName* EventTableProvider::rowOf(StatisticsReport report) const {
    return Lists::findIf(names_,
                         [&](const StatisticsEventName& row) { return row.report == report; });
}

void EventTableProvider::send(StatisticsReport report, Context context,
                              const StatisticsParameters& own,
                              const StatisticsParameters& callers) {
    if (const StatisticsEventName* row = rowOf(report)) {
        // This drop does not touch logEvent, which calls merge itself and so keeps the caller's
        // pairs.
        const StatisticsParameters& taken =
            style_.callersOnlyWithEvents ? StatisticsParameters::none() : callers;
        sendEvent(row->name, merge(context, own, taken));
    }
}

StatisticsParameters EventTableProvider::merge(Context context, const StatisticsParameters& own,
                                               const StatisticsParameters& callers) const {
    // Each join sets its second list over its first, so the order decides who wins a shared key.
    // Take a won level 5, a player at level 12 and a caller's own "level" of 7. With callersFirst
    // the values are set as 7, 12, 5 and the report's 5 stays; otherwise they are set as 12, 5, 7
    // and the caller's 7 stays.
    const StatisticsParameters around = contextOf(context);
    if (style_.callersFirst) {
        return join(join(callers, around), own);
    }
    return join(join(around, own), callers);
}

// For derived classes that send a report in their own form. It goes straight to merge, so
// callersOnlyWithEvents has no effect here.
StatisticsParameters EventTableProvider::pairsOf(const StatisticsParameters& own,
                                                 const StatisticsParameters& callers) const {
    return merge(Context::LaunchAndLevel, own, callers);
}

void EventTableProvider::setUserData(const StatisticsUserData& data) {
    launch_ = data.launch;
}

void EventTableProvider::logLevelUp(int newLevel) {
    send(StatisticsReport::LevelUp, Context::None, {{"level", newLevel}});
}

void EventTableProvider::logRealMoneyPaymentCancel(const RealMoneyReport& payment) {
    send(StatisticsReport::PaymentCancel, Context::LaunchAndLevel, payment.describe(),
         payment.additionalArguments);
}

void EventTableProvider::logRealMoneyPaymentInitiated(const RealMoneyReport& payment) {
    send(StatisticsReport::PaymentInitiated, Context::LaunchAndLevel, payment.describe(),
         payment.additionalArguments);
}

void EventTableProvider::logRealMoneyPayment(const RealMoneyReport& payment) {
    // Stands before the lookup of the row, so the demand for a price holds even for a table that
    // does not name payments.
    payment.requirePrice();
    send(StatisticsReport::Payment, Context::LaunchAndLevel, payment.describe(),
         payment.additionalArguments);
}

void EventTableProvider::logInnerMoneyPayment(const InnerMoneyReport& payment) {
    send(StatisticsReport::InnerPayment, Context::LaunchAndLevel,
         payment.describe(style_.innerCurrencyKey), payment.additionalArguments);
}

void EventTableProvider::logFlowPoint(const std::string& category, const std::string& name) {
    // The id joins both parts: category "shop" and name "open" give "shop - open".
    send(StatisticsReport::FlowPoint, Context::Launch,
         {{"category", category}, {"name", name}, {"id", category + " - " + name}});
}

void EventTableProvider::logLevelWin(int level, const StatisticsParameters& parameters) {
    send(StatisticsReport::LevelWin, Context::LaunchAndLevel, {{"level", level}}, parameters);
}

void EventTableProvider::logLevelLose(int level, const StatisticsParameters& parameters) {
    send(StatisticsReport::LevelLose, Context::LaunchAndLevel, {{"level", level}}, parameters);
}

void EventTableProvider::logFirstSessionStep(int stepId, const std::string& stepName,
                                             std::int64_t durationMs) {
    // The duration is narrowed to int; with 32 bits that holds about 24.8 days in milliseconds.
    send(StatisticsReport::FirstSessionStep, Context::Launch,
         {{"stepId", stepId},
          {"stepName", stepName},
          {"stepDuration", static_cast<int>(durationMs)}});
}

void EventTableProvider::logEvent(const std::string& name, const StatisticsParameters& parameters) {
    // The row is only a switch here. Its name is not read and may stay null, since the event goes
    // out under the caller's name.
    if (rowOf(StatisticsReport::Event)) {
        sendEvent(name, merge(Context::LaunchAndLevel, StatisticsParameters::none(), parameters));
    }
}

void EventTableProvider::logFirstSessionFinish(FirstSessionFinishReason reason, int lastEventId,
                                               const std::string& lastEventTitle) {
    // Any reason other than Completed is reported as skipped.
    send(reason == FirstSessionFinishReason::Completed ? StatisticsReport::FirstSessionCompleted
                                                       : StatisticsReport::FirstSessionSkipped,
         Context::None, {{"stepId", lastEventId}, {"stepName", lastEventTitle}});
}

void EventTableProvider::logServiceEvent(const std::string& type) {
    send(StatisticsReport::ServiceEvent, Context::Launch, {{"type", type}});
}

void EventTableProvider::logAhaMoment() {
    send(StatisticsReport::AhaMoment, Context::Launch, StatisticsParameters::none());
}
