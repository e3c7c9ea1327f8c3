/*
 * Works out what the player has paid, afresh at each call, from the payment list in the player
 * record. The helpers above the methods pick the payments and add them up, and the methods combine
 * the results into averages, levels and dates. Without a player the list is empty, so that sums
 * and counts are 0 and dates are Unknown. The code takes the list to run from the oldest payment
 * to the newest.
 */
#include "economy/payments/payer_statistics.h"

#include "backend/player/api.h"
#include "core/text/time_utils.h"
#include "economy/payments/payment_records.h"
#include "platform/base/lists.h"
#include "platform/base/strings.h"

#include <algorithm>
#include <span>

namespace {

using Payments = std::span<const PaymentBriefInfo>;

constexpr int PAYMENTS_IN_AVERAGE = 5;
constexpr float LEVEL_3_AVERAGE = 20;
constexpr float LEVEL_2_AVERAGE = 7;

// The result is a view into the record's own list, not a copy, so use it within the call and don't
// keep it.
Payments allPayments() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    return player ? Payments(*player->coreData.transactions) : Payments();
}

// A count of 0 or less, or one that reaches the length of the list, gives the whole list: asking
// for 5 of 3 payments gives all 3.
Payments lastPayments(int count) {
    const Payments all = allPayments();
    return count > 0 && count < Lists::count(all) ? all.last(count) : all;
}

int sumOf(Payments payments, BackendTime since = BackendTime::Unknown) {
    int sum = 0;
    for (const PaymentBriefInfo& payment : payments) {
        // A payment made exactly at the given time still counts.
        sum += payment.paymentDate >= since ? payment.dollarPrice : 0;
    }
    return sum;
}

} // namespace

int PayerStatistics::getTransactionsCount() {
    return Lists::count(allPayments());
}

int PayerStatistics::getTotalCheck() {
    return sumOf(allPayments());
}

int PayerStatistics::getLastDaysTotalCheck(int daysCount) {
    // Counted on the local calendar, so that a change of daylight saving time shifts nothing.
    const CivilTime now = BackendTime::Now().toDeviceDate();
    // The local date and time is handled as if it were UTC, where a day always has 24 hours: 7
    // days before 15:00 on the 10th is 15:00 on the 3rd, even if the clocks changed between.
    const CivilTime then = CivilTime::utc(now.toUtcMs() - TimeUtilsMS::days(daysCount));
    return sumOf(allPayments(), BackendTime::createFromDeviceTime(then));
}

float PayerStatistics::getAverageCheck() {
    const Payments recent = lastPayments(PAYMENTS_IN_AVERAGE);
    // Divides by the payments there are, not by five: 10 and 20 dollars average 15.
    return recent.empty() ? 0
                          : static_cast<float>(sumOf(recent)) / static_cast<float>(recent.size());
}

int PayerStatistics::getHighestCheck(int lastTransactionsOnly) {
    int highest = 0;
    for (const PaymentBriefInfo& payment : lastPayments(lastTransactionsOnly)) {
        highest = std::max(highest, payment.dollarPrice);
    }
    return highest;
}

int PayerStatistics::getPurchasesLevel() {
    const float average = getAverageCheck();
    // One payment is not enough for level 3: a single one of 25 dollars gives level 2, two of 20
    // give level 3. An average below 7 gives level 1.
    if (average >= LEVEL_3_AVERAGE && getTransactionsCount() > 1) {
        return 3;
    }
    if (average >= LEVEL_2_AVERAGE) {
        return 2;
    }
    return hasMadeRealPayments() ? 1 : 0;
}

BackendTime PayerStatistics::getFirstPaymentDate() {
    return hasMadeRealPayments() ? allPayments().front().paymentDate : BackendTime::Unknown;
}

BackendTime PayerStatistics::getLastPaymentDate() {
    return hasMadeRealPayments() ? allPayments().back().paymentDate : BackendTime::Unknown;
}

int PayerStatistics::getProductTransactionsCount(const PaymentProductId& id) {
    return static_cast<int>(
        std::ranges::count_if(allPayments(), [&](const PaymentBriefInfo& payment) {
            return payment.gameProductId == id.productId &&
                   payment.variationId == id.childProductId;
        }));
}

bool PayerStatistics::hasBoughtProduct(const std::string& gameProductId,
                                       const std::optional<std::string>& variationId) {
    return getProductTransactionsCount({gameProductId, variationId}) > 0;
}

bool PayerStatistics::hasMadePayment(const PaymentProductId& id, bool onlyChildId) {
    const std::string wanted = onlyChildId ? id.childProductId.value_or("") : id.ToString();
    // Every text contains the empty one, so without this check an id with no child would match any
    // payment. The search runs over store product ids, while getProductTransactionsCount compares
    // game product ids.
    return !wanted.empty() &&
           std::ranges::any_of(allPayments(), [&](const PaymentBriefInfo& payment) {
               return Strings::contains(payment.fullProductId(), wanted);
           });
}
