/*
 * Draws a debug page that reads the events from `MergeEventsManager` and sends its changes back
 * through it. Starting and stopping use the manager's own calls, while a time reset saves an
 * edited copy of the status. `isActive` has to hold before `drawWidget` may ask for the manager's
 * instance.
 */
#include "backend/pending/pending_action.h"
#include "core/debug/game_test_widget.h"
#include "core/text/time_format.h"
#include "events/framework/merge_events_manager.h"
#include "world/tasks/task_controller_queries.h"

namespace {

/// The debug menu's page on the board events: what runs and what is over, their boards, their
/// start times, and starting or stopping one by hand.
class MergeEventsGameTest : public UGameTestWidget {
    std::string getName() const override { return "Merge Events"; }
    bool isActive() const override {
        return parent().isPlaying() && MergeEventsManager::hasInstance() &&
               MergeEventsManager::Instance().isReady();
    }

    void drawWidget() override {
        MergeEventsManager& events = MergeEventsManager::Instance();
        Header("Active events");
        // The manager returns a fresh list, so a stop or a reset pressed inside the loop cannot
        // disturb the iteration.
        for (const Ref<IMergeGameEvent>& event : events.getActiveEvents()) {
            Label(event->eventId(), StyleBoldLabel);
            Label("Remaining: " +
                  TimeFormatMS::formatTime(event->getEventEndTime().timeSince(BackendTime::Now())));
            Label("Prizes:", StyleBoldLabel);
            if (Button("Open table")) {
                // An event without a task controller has no board to open, and the press does
                // nothing.
                if (const Ref<ITaskController> tasks = event->taskController()) {
                    TaskControllerExtensions::openMergeLevelScene(*tasks);
                }
            }
            if (Button("Reset time")) {
                resetTime(*event);
            }
            if (Button("Stop " + event->eventId())) {
                events.stopEvent(event->eventId());
            }
        }
        Header("Past events");
        for (const Ref<IMergeGameEvent>& event : events.getPastEvents()) {
            Label(event->eventId(), StyleBoldLabel);
            Label("Finished: " +
                  TimeFormatMS::formatTime(BackendTime::Now().timeSince(event->getEventEndTime())));
            if (Button("Reset time")) {
                resetTime(*event);
            }
        }
        Header("Start event");
        chosenEvent_ = Dropdown("Event", chosenEvent_, events.getSupportedEvents(),
                                [](const std::string& id) { return id; });
        // Nothing is chosen at first, so the button appears only after a pick. The start skips the
        // interval and `canStart`, which only `chooseNextEvent` checks, and it stops running
        // events of the same type.
        if (chosenEvent_ && Button("Start " + *chosenEvent_)) {
            events.startNewEvent(*chosenEvent_);
        }
    }

    /// An event that was never extended then ends at once.
    static void resetTime(const IMergeGameEvent& event) {
        if (!event.eventStatus()) {
            return;
        }
        // A copy, so the other fields are saved as they were. The event object gets the new start
        // time through the player update.
        MergeEventStatus status = *event.eventStatus();
        status.startTime = BackendTime::Unknown;
        MergeEventsManager::Instance().saveNewStatus(status, PendingActionMode::SaveImmediately);
    }

    std::optional<std::string> chosenEvent_;
};

} // namespace

REGISTER_GAME_TEST_DEVICE_WIDGET(MergeEventsGameTest, 43);
