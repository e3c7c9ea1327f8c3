/*
 * Reports events and payments to AppMetrica through its channel. Reports that need no special form
 * take their names from the table and go through the base class; payments and first-session steps
 * are built here and sent on by logEvent. Either way sendEvent adds the configured extra data
 * before the message leaves. The ids of reported transactions are kept in storage, so that a
 * payment reported again, even after a restart, is not sent twice.
 */
#include "services/analytics/providers/statistics2_app_metrica.h"

#include "core/storage/key_value.h"
#include "core/util/process_wide.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"

namespace {

constexpr const char* KEY_REPORTED_TRANSACTIONS = "arbor.appmetrica.transactions";

Weak<Statistics2_AppMetrica>& lastInstance() {
    return processWide<Weak<Statistics2_AppMetrica>>();
}

/// Tells whether the transaction was new.
bool saveReportedTransaction(const std::string& id) {
    // The ids form one comma-separated string: "A1" and then "B2" are stored as "A1,B2". Whole
    // entries are compared, so "A1" does not match "A12". An id must itself contain no comma.
    const std::string reported = KeyValue::readString(KEY_REPORTED_TRANSACTIONS);
    if (Lists::contains(Strings::split(reported, ','), id)) {
        return false;
    }
    KeyValue::writeString(KEY_REPORTED_TRANSACTIONS, reported.empty() ? id : reported + "," + id);
    // Written out before the caller sends anything, so an interruption in between loses a report
    // and does not double it.
    KeyValue::flush();
    return true;
}

// Reports without a row, such as level-ups and flow points, are not sent. Payments and
// first-session steps have none because their methods are overridden below. The Event row needs no
// name, as logEvent only checks that it exists.
constexpr StatisticsEventName APP_METRICA_EVENTS[] = {
    {StatisticsReport::PaymentCancel, "Purchase Canceled"},
    {StatisticsReport::PaymentInitiated, "Purchase Initiated"},
    {StatisticsReport::InnerPayment, "inner_currency_transaction"},
    {StatisticsReport::Event},
    {StatisticsReport::AhaMoment, "tutorial_finish"},
};

} // namespace

// The style leaves withContext off, so the base class adds neither launch nor level to the events.
Statistics2_AppMetrica::Statistics2_AppMetrica(Config config)
    : EventTableProvider(APP_METRICA_EVENTS,
                         {.callersOnlyWithEvents = true, .innerCurrencyKey = "currency"}),
      config_(std::move(config)) {
    send(AppMetricaMessage::Init, {{"apiKey", config_.apiKey}});
    lastInstance() = this;
}

void Statistics2_AppMetrica::logDirectEvent(const std::string& eventId,
                                            const StatisticsParameters& arguments) {
    // Empty when no provider was made or the last one is gone; the event is then dropped.
    if (lastInstance()) {
        lastInstance()->logEvent(eventId, arguments);
    }
}

void Statistics2_AppMetrica::send(AppMetricaMessage message, const JSONObject& arguments,
                                  const StatisticsParameters& parameters) const {
    AppMetricaProvider.sendMessage(message, arguments, parameters);
    if (config_.isDebug) {
        Log::info("AppMetrica: {} {}/{}", enumName(message),
                  AnalyticsUtilities::describeArguments(arguments), parameters.convertToString());
    }
}

void Statistics2_AppMetrica::logRealMoneyPayment(const RealMoneyReport& payment) {
    // Comes before the id is stored, so the same transaction can still be reported later with a
    // price.
    if (!payment.price) {
        return;
    }
    const std::string transaction = payment.requireStoreTransactionId();
    if (!saveReportedTransaction(transaction)) {
        return;
    }
    const auto& [amount, currency] = *payment.price;
    // One purchase makes two messages: this one for revenue, with the price as a number, and the
    // "payment_succeed" event below, with the price as text.
    send(AppMetricaMessage::RealPayment, {{"event", "Purchase"},
                                          {"transaction", transaction},
                                          {"category", payment.category},
                                          {"price", amount.toFloat()},
                                          {"productId", payment.productId},
                                          {"currency", currency}});
    // For an amount that prints as 4.99 in USD, "price" is "4.99" and "price_full" is "4.99USD".
    const StatisticsParameters purchase{
        {"inapp_id", payment.productId},  {"currency", currency},
        {"price", amount.toString()},     {"price_full", amount.toString() + currency},
        {"inapp_type", payment.category}, {"transaction", transaction}};
    // The purchase is set over the additional arguments, so its values win where both use a key.
    // Going through logEvent keeps all these pairs, although the style drops a caller's pairs from
    // table reports.
    logEvent("payment_succeed", payment.additionalArguments.with(purchase));
}

void Statistics2_AppMetrica::logFirstSessionStep(int stepId, const std::string& stepName,
                                                 std::int64_t durationMs) {
    // Step 3 named "map" gives the "step" value "3_map".
    logEvent("tutorial", {{"step_number", stepId},
                          {"step", fmt::format("{}_{}", stepId, stepName)},
                          {"step_duration", static_cast<int>(durationMs)}});
}

void Statistics2_AppMetrica::sendEvent(const std::string& name,
                                       const StatisticsParameters& parameters) {
    // Builds a new list, because the parameters are const and may be a list of none, while the
    // writer needs one that it can add to.
    StatisticsParameters all = StatisticsParameters().with(parameters);
    config_.extraDataWriter(all);
    send(AppMetricaMessage::Event, {{"event", name}}, all);
}
