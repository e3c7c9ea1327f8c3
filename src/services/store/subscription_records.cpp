/*
 * Reads subscription records from JSON and turns a duration into text for the player, text for
 * logs or milliseconds. A duration is a unit and a number of periods, and each conversion handles
 * a unit outside the known ones.
 */
#include "services/store/subscription_records.h"

#include "core/json/json.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"

#include <fmt/core.h>

std::string SubscriptionDuration::displayText() const {
    const auto counted = [this](const std::string& units) {
        return fmt::format("{} {}", periods, units);
    };
    switch (unit) {
    case SubscriptionDurationUnit::Day:
        // These counts have whole phrases of their own to translate; others join the number to a
        // translated unit, so 14 gives "14 days".
        if (periods == 7) {
            return Translation::_("7 days");
        }
        return periods == 3 ? Translation::_("3 days") : counted(Translation::_("days"));
    case SubscriptionDurationUnit::Week:
        return periods == 1 ? Translation::_("1 week") : counted(Translation::_("weeks"));
    case SubscriptionDurationUnit::Month:
        return periods == 1 ? Translation::_("1 month") : counted(Translation::_("months"));
    case SubscriptionDurationUnit::Year:
        return counted(Translation::_("year"));
    }
    // Reached only by a unit that no case names.
    return ToString();
}

std::string SubscriptionDuration::ToString() const {
    return fmt::format("{} ({})", periods, enumName(unit));
}

std::int64_t SubscriptionDuration::durationMs() const {
    // Indexed by the unit's number, so the order must match the enum. Months and years have fixed
    // lengths, not those of the calendar: 3 months are 3 * 30 = 90 days.
    constexpr int DAYS_OF_UNIT[] = {1, 7, 30, 365};
    const auto index = static_cast<std::size_t>(unit);
    // A unit outside the table gives 0; a negative one turns into a huge index and fails the same
    // test.
    return index < std::size(DAYS_OF_UNIT) ? periods * TimeUtilsMS::days(DAYS_OF_UNIT[index]) : 0;
}

void SubscriptionDuration::fromJSON(const JSONObject& json) {
    json.read("unit", unit).read("periods", periods);
}

void SubscriptionMetadata::fromJSON(const JSONObject& json) {
    json.read("subscriptionDuration", subscriptionDuration);
    json.read("trialDuration", trialDuration).read("trialPrice", trialPrice);
}

void RealMoneySubscription::fromJSON(const JSONObject& json) {
    json.read("subscriptionId", subscriptionId).read("productId", productId);
    json.read("dollarPrice", dollarPrice).read("title", title).read("description", description);
    json.read("subscriptionMetadata", subscriptionMetadata);
}

Ref<InAppSubscription> InAppSubscription::create(Decimal amount, std::string currency) {
    return makeRef<InAppSubscription>(InAppPrice{amount, std::move(currency)});
}
