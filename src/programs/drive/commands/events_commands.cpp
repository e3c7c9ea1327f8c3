// The board events: their statuses and ends, and the tickets they pay in.

#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "events/framework/merge_events_manager.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

namespace {

// Sets the balance to N rather than adding N, by way of the difference from what is held.
void setTickets(Driver& driver, const Phrase& phrase) {
    TicketsManager& tickets = TicketsManager::Instance();
    const int missing = phrase.number(0) - tickets.tickets().value();
    if (missing > 0) {
        tickets.cheatAddTickets(missing);
    } else if (missing < 0) {
        // The amount has to be positive, hence the minus: with 10 held and 4 wanted, `missing` is
        // -6 and 6 are subtracted. An equal balance changes nothing.
        tickets.subtractTickets({}, -missing, RefererCategory::Unknown);
    }
    driver.runFrames();
}

/// Each event that the player has started, by its id.
JSONObject mergeEvents() {
    JSONObject events;
    MergeEventsManager& manager = MergeEventsManager::Instance();
    for (const std::string& id : manager.getSupportedEvents()) {
        // Launched ids alone reach getOrCreateEvent, so that printing the state does not ask for
        // an event which the player never started.
        const Ref<IMergeGameEvent> event =
            manager.wasEverLaunched(id) ? manager.getOrCreateEvent(id) : nullptr;
        // Covers both the null from the line above and an event without a status, which is
        // dereferenced next.
        if (!event || !event->eventStatus()) {
            continue;
        }
        const MergeEventStatus& status = *event->eventStatus();
        // The hours are milliseconds divided by 3,600,000 and are not held at zero: an event that
        // ended two hours ago shows -2.
        events.set(id,
                   JSONObject{{"active", status.isActive},
                              {"playable", event->canContinuePlaying()},
                              {"hoursLeft", event->getEventEndTime().timeSince(BackendTime::Now()) /
                                                (60 * 60 * 1000)},
                              {"extended", status.buyOutTime.isTimeSet()}});
    }
    return events;
}

const Command GIVEN_TICKETS{"given tickets N", setTickets};
const StateKey TICKETS{"tickets", [] { return TicketsManager::Instance().tickets().value(); }};
const StateKey MERGE_EVENTS{"mergeEvents", mergeEvents};
const StateKey EXTENSION{
    "extensionHours",
    [] { return BalancesManager::Instance().getBalance("extendZovorozev").value(); }};

} // namespace
