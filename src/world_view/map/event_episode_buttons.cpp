/*
 * Supplies the map buttons that lead to episode lines, and keeps the event's button tied to the
 * right event. A button takes its state from its line's task controller, and the event's button
 * also asks whether the event is running. The launcher picks an active event that can still be
 * played, or else a waiting one, and each change of event goes through bind, which swaps the
 * listeners, restarts the timer and updates visibility. When the time is up, a route is planned in
 * the active game scene.
 */
#include "world_view/map/event_episode_buttons.h"

#include "app/config/game_features.h"
#include "app/events/merge_game_event.h"
#include "app/scenes/loading_scene.h"
#include "app/scenes/map_scene.h"
#include "core/text/translation.h"
#include "framework/patterns/provided.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"

REGISTER_COMPONENT(RavavizoVidoEpisodesButton);
REGISTER_COMPONENT(ZodidavidIvedaEventButton);
REGISTER_COMPONENT(ZovorozevStartButtonLauncher);

bool EpisodeLineButton::isFeatureEnabled() const {
    return !line().getAllEpisodes().empty();
}

bool EpisodeLineButton::isFeatureActive() const {
    return line().isTasksActive();
}

std::string EpisodeLineButton::featureRequirement() const {
    return line().config().unlockRequirements->getRequirementsLabel(
        "\n", UnlockRequirements::LabelStyle::Full);
}

void EpisodeLineButton::onFirstFrame() {
    LockedFeatureButton::onFirstFrame();
    // The lock depends on the line's tasks, so it is refreshed when they change.
    line().activeMapTasks().subscribe(this, [this] { refreshButtonLockOverlay(); });
}

std::string RavavizoVidoEpisodesButton::featureName() const {
    return Translation::_("Zoriv's Life");
}

const WorldTaskController& RavavizoVidoEpisodesButton::line() const {
    return *TaskManager::Instance().ravavizoVidoTasks();
}

namespace {

bool isEventRunning() {
    return Provided<IMergeGameEvents>::get().isEventActive(MergeEventType::ZodidavidIveda);
}

} // namespace

bool ZodidavidIvedaEventButton::isFeatureEnabled() const {
    // The feature switch is tested first, so line(), which dereferences the controller, is not
    // reached while the feature is off. A line without active tasks still shows its button, though
    // locked; one with active tasks shows it only while the event runs.
    return GameFeatures::zovorozevEventFeature() && EpisodeLineButton::isFeatureEnabled() &&
           (!line().isTasksActive() || isEventRunning());
}

bool ZodidavidIvedaEventButton::isFeatureActive() const {
    return line().isTasksActive() && isEventRunning();
}

void ZodidavidIvedaEventButton::init(const Ref<IMergeGameEvent>& event) {
    // The context holds the subscription to the previous event's extension. Left in place, an
    // extension of that event would restart the timer with the wrong end time.
    if (eventContext_) {
        eventContext_->unsubscribeAll();
    }
    eventContext_ = makeRef<ManualSubjectContext>();
    if (timer_) {
        timer_->sceneObject().setActive(true);
        // A running event counts down to its end, another one to the next event.
        timer_->startTimer(
            MergeEventsExtensions::isEventActive(*event)
                ? event->getEventEndTime()
                : Provided<IMergeGameEvents>::get().timeToNextEvent(event->eventId()));
        timer_->signalOnTimeUp.RemoveAllListeners();
        // The timer's signal is passed on through the button's own, which is where the launcher
        // listens.
        timer_->signalOnTimeUp.AddListener(this, signalOnTimeUp);
    }
    if (IExtendableEvent* extension = event->extendableExtension()) {
        extension->onEventExtended().subscribe(eventContext_, weakly(this, [this, event] {
                                                   if (timer_) {
                                                       // An extension moves the end, so the countdown
                                                       // starts again with the new time.
                                                       timer_->startTimer(event->getEventEndTime());
                                                   }
                                               }));
    }
    refreshButtonLockOverlay();
}

void ZovorozevStartButtonLauncher::onCreated() {
    const IMergeGameEvents& events = Provided<IMergeGameEvents>::get();
    events.eventStarted().subscribe(
        this, weakly(this, [this](const Ref<IMergeGameEvent>& event) { bindRunning(event); }));
    events.activeEventFinished().subscribe(this,
                                           weakly(this, [this](const Ref<IMergeGameEvent>& event) {
                                               // A finished event leaves nothing to open, so the
                                               // button gets no tap action and its timer leads to
                                               // the start routes.
                                               bind(event, {}, [] { planStartRoute(); });
                                           }));
}

void ZovorozevStartButtonLauncher::init() {
    const Ref<IMergeGameEvent> event =
        Provided<IMergeGameEvents>::get().activeEvent(MergeEventType::ZodidavidIveda);
    // An active event that can no longer be played is treated like none.
    if (!event || !event->canContinuePlaying()) {
        return tryWaitingMode();
    }
    bindRunning(event);
}

void ZovorozevStartButtonLauncher::bindRunning(const Ref<IMergeGameEvent>& event) {
    bind(event, [] { openLine(); }, [event] { planTimeUpRoute(event); });
}

// If no event is waiting either, the button keeps the state it had.
void ZovorozevStartButtonLauncher::tryWaitingMode() {
    if (const Ref<IMergeGameEvent> event =
            Provided<IMergeGameEvents>::get().waitingEvent(MergeEventType::ZodidavidIveda)) {
        bind(event, [] { openLine(); }, [] { planStartRoute(); });
    }
}

void ZovorozevStartButtonLauncher::bind(const Ref<IMergeGameEvent>& event, CallbackVoid onTap,
                                        CallbackVoid onTimeUp) {
    // Listeners are added anew on each bind, so without this a tap would also run the actions of
    // earlier events.
    button_->signalOnClick.RemoveAllListeners();
    button_->signalOnTimeUp.RemoveAllListeners();
    if (onTap) {
        button_->signalOnClick.AddListener(this, std::move(onTap));
    }
    button_->signalOnTimeUp.AddListener(this, std::move(onTimeUp));
    // The button must know its event before its visibility is worked out below.
    button_->init(event);
    // Whether the button shows at all follows the event, which may have started since the map did.
    button_->sceneObject().setActive(button_->isFeatureEnabled());
}

void ZovorozevStartButtonLauncher::openLine() {
    // A second tap while the first one's scene is loading opens nothing more.
    const Ref<LimitedTimeWorldTaskController> line = TaskManager::Instance().zodidavidIvedaTasks();
    // The button can also be tapped while its event is waiting, so the line may be missing or have
    // no active tasks; the tap then does nothing.
    if (line && line->isTasksActive() && !LoadingScene::IsInteractiveLoadingActive()) {
        MapScene::openScene({.taskController = line});
    }
}

void ZovorozevStartButtonLauncher::planTimeUpRoute(const Ref<IMergeGameEvent>& event) {
    if (GameScene* scene = GameScene::activeScene()) {
        // The route may run later, so the lambda holds its own reference to the event.
        scene->planInGameRoute(
            [event] { event->startEventRoute(MergeRoutePlacement::OnTimeUp, [] {}); });
    }
}

void ZovorozevStartButtonLauncher::planStartRoute() {
    // Without an active game scene no route is planned.
    if (GameScene* scene = GameScene::activeScene()) {
        scene->planInGameRoute([] { Provided<IMergeGameEvents>::get().showRoutes(); });
    }
}

std::string ZodidavidIvedaEventButton::featureName() const {
    return Translation::_("Zodidavid Iveda");
}

const WorldTaskController& ZodidavidIvedaEventButton::line() const {
    return *TaskManager::Instance().zodidavidIvedaTasks();
}
