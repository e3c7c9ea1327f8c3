/*
 * Runs the routes of the active events when a scene opens, then tries to start a new event, and
 * sets up the button that shows an event's timer. The routes run one after another, and the
 * caller's callback goes either to the new event's route or is called at the end.
 */
#include "events/framework/ui/merge_events_route.h"

#include "events/framework/merge_events_manager.h"
#include "platform/base/log.h"

REGISTER_COMPONENT(MergeEventButton);

void MergeEventsRoute::miniRoute(GameScene&, MiniRouteParams&, CallbackVoid callback) {
    displayChildRoutes(std::move(callback));
}

Task<void> MergeEventsRoute::displayChildRoutes(CallbackVoid callback) {
    try {
        // The coroutine keeps its own list, which holds the events while it waits, even if one of
        // them ends meanwhile.
        const std::vector<Ref<IMergeGameEvent>> active =
            MergeEventsManager::Instance().getActiveEvents();
        for (const Ref<IMergeGameEvent>& event : active) {
            co_await whenCalled([&event](CallbackVoid done) {
                event->startEventRoute(MergeRoutePlacement::OnSceneOpen, std::move(done));
            });
        }
        if (const Ref<IMergeGameEvent> started = tryStartNewEvent()) {
            // Its route calls back in place of this one.
            started->startEventRoute(MergeRoutePlacement::OnEventStart,
                                     std::exchange(callback, {}));
            co_return;
        }
    } catch (...) {
        // Only logged, so that a failing route still lets the caller go on through the callback
        // below.
        Log::currentException("[MergeEventsRoute] ");
    }
    if (callback) {
        callback();
    }
}

Ref<IMergeGameEvent> MergeEventsRoute::tryStartNewEvent() {
    MergeEventsManager& events = MergeEventsManager::Instance();
    const IMergeGameEventFactory* next = events.chooseNextEvent(false);
    // Null when no event may start yet.
    return next ? events.startNewEvent(next->eventId()) : nullptr;
}

MergeEventButton* MergeEventButton::create(SceneObject& holder, const Ref<IMergeGameEvent>& event) {
    const LayoutTemplate sticker = event->eventButtonTemplate();
    if (!sticker) {
        Log::error("MergeEventButton missing");
        return nullptr;
    }
    const Ref<SceneObject> created = sticker.create(holder);
    auto* button = created ? created->component<MergeEventButton>() : nullptr;
    if (!button) {
        Log::error("The sticker template of {} is not a MergeEventButton", event->eventId());
        return nullptr;
    }
    button->init(event);
    return button;
}

void MergeEventButton::init(const Ref<IMergeGameEvent>& event) {
    MergeEventsManager& events = MergeEventsManager::Instance();
    if (MergeEventsExtensions::isEventActive(*event)) {
        timer_->startTimer(event->getEventEndTime());
        stateLayout_->setState(TravelEventButtonState::Active);
    } else {
        // An event that is not running counts down to its earliest next start instead of its end.
        timer_->startTimer(events.getTimeToNextEvent(event->eventId()));
        stateLayout_->setState(TravelEventButtonState::Disable);
    }
    timer_->signalOnTimeUp.AddListener(this, signalOnTimeUp);
    if (IExtendableEvent* extension = event->extendableExtension()) {
        // An extension moves the end, so the timer is started again with the new one. The captured
        // reference keeps the event alive for this.
        extension->onEventExtended().subscribe(&context_, weakly(this, [this, event] {
            timer_->startTimer(event->getEventEndTime());
        }));
    }
}
