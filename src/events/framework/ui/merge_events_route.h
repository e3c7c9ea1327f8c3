#pragma once

#include "app/events/merge_game_event.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/locked_features.h"
#include "framework/subjects/subject_context.h"
#include "platform/scene/state_layout.h"

class GameScene;
struct MiniRouteParams;

/// The map's start route of the board events: every active event shows what it has to show,
/// typically the end of one whose time has run out, and then the next event may start.
namespace MergeEventsRoute {

/// Does not wait: the start-route list gets its callback when the events are done with it.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// The callback may be empty, as for the map's event button and the event's lesson.
Task<void> displayChildRoutes(CallbackVoid callback);
/// The event started, or none.
Ref<IMergeGameEvent> tryStartNewEvent();

} // namespace MergeEventsRoute

NAMED_ENUM(TravelEventButtonState, Active, Disable);

/// A countdown sticker of a board event: to its end while it runs, to its next start otherwise.
/// What its tap and its time-up do is up to the scene that places it.
class MergeEventButton : public LockedFeatureButton {
public:
    /// Made from the event's sticker template inside the holder; none if that is missing or of
    /// the wrong kind.
    static MergeEventButton* create(SceneObject& holder, const Ref<IMergeGameEvent>& event);

    void init(const Ref<IMergeGameEvent>& event);

    bool isFeatureEnabled() const override { return true; }
    bool isFeatureActive() const override { return true; }
    std::string featureName() const override { return "Zodidavid Iveda"; }
    std::string featureRequirement() const override { return "Smothing"; }

    SignalVoid signalOnTimeUp;

private:
    Child<BackwardTimer> timer_{this, "timer"};
    Child<StateLayout> stateLayout_{this};
    ManualSubjectContext context_;
};
