#include "platform/audio/audio.h"
#include "platform/stand_ins/analytics_journal.h"
#include "platform/stand_ins/analytics_sdks.h"
#include "platform/stand_ins/notification_center.h"
#include "platform/stand_ins/stand_ins.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "services/store/subscriptions_core_manager.h"

namespace {

// Attribution takes its label directly and returns early, so it never reaches the general table of
// answers. For the rest, a refused name or answer fails the script at once.
void setAnswer(Driver& driver, const Phrase& phrase) {
    if (phrase.text(0) == "attribution") {
        // A new installation opened from an invite link with that code.
        AttributionSdk::setInstallClickLabel(phrase.text(1));
        return;
    }
    if (!StandIns::setAnswer(phrase.text(0), phrase.text(1))) {
        driver.fail("no stand-in answers that way");
    }
}

JSONObject describeServices() {
    std::vector<std::string> pendingPurchases;
    for (const Ref<InAppProduct>& product : PaymentProvider::Instance().pendingProducts()) {
        pendingPurchases.push_back(product->id);
    }
    std::vector<std::string> subscriptions;
    for (const auto& active : SubscriptionsCoreManager::Instance().getActiveSubscriptions()) {
        subscriptions.push_back(active.subscriptionId);
    }
    JSONObject notifications;
    // The text of each group's last, as the player would read it.
    JSONObject reminderTexts;
    // Counts by group while keeping one text for each: entries of groups a, b, a give a 2 and b 1,
    // and a's text is that of its second entry in the list's order.
    for (const LocalNotification& each : NotificationCenter::scheduled()) {
        notifications.set(each.group, notifications.getInt(each.group) + 1);
        reminderTexts.set(each.group, each.text);
    }
    return {{"audioPaused", Audio::isPaused()},
            {"pendingPurchases", pendingPurchases},
            {"subscriptions", subscriptions},
            {"notifications", notifications},
            {"reminderTexts", reminderTexts}};
}

/// Whether that analytics service has received that event; `*` stands for any.
bool hasReceived(const Phrase& phrase) {
    // Argument 0 is the service and 1 the event; both must match within the same journal entry.
    const auto matches = [&](size_t argument, const std::string& value) {
        return phrase.text(argument) == "*" || phrase.text(argument) == value;
    };
    for (const JSONObject& entry : AnalyticsJournal::read()) {
        if (matches(0, entry.getString("service", "")) &&
            matches(1, entry.get<JSONObject>("arguments").getString("event", ""))) {
            return true;
        }
    }
    return false;
}

const Command SERVICE{"service NAME ANSWER", setAnswer, Command::Role::Setting};
const Condition REPORTED{"reported SERVICE EVENT", hasReceived};
// Holds for an empty journal too, so "not reported * *" means that nothing at all was journalled.
const Condition NOT_REPORTED{"not reported SERVICE EVENT",
                             [](const Phrase& phrase) { return !hasReceived(phrase); }};
const StateKey SERVICES{"services", describeServices};

} // namespace
