#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/locked_features.h"
#include "framework/subjects/subject_context.h"

class IMergeGameEvent;
class WorldTaskController;

/// Leads to an episode line beside the main story, and is locked until that line is.
class EpisodeLineButton : public LockedFeatureButton {
public:
    /// A line without episodes has nothing to lead to.
    bool isFeatureEnabled() const override;
    bool isFeatureActive() const override;
    std::string featureRequirement() const override;

protected:
    virtual const WorldTaskController& line() const = 0;

private:
    void onFirstFrame() override;
};

/// To the side story: always on the map, locked until its line opens.
class RavavizoVidoEpisodesButton : public EpisodeLineButton {
public:
    bool isFeatureEnabled() const override { return true; }
    std::string featureName() const override;

private:
    const WorldTaskController& line() const override;
};

/// To the episode of the time-limited event.
class ZodidavidIvedaEventButton : public EpisodeLineButton {
public:
    bool isFeatureEnabled() const override;
    bool isFeatureActive() const override;
    std::string featureName() const override;
    /// Counts down to the event's end, or to its next start while it does not run.
    void init(const Ref<IMergeGameEvent>& event);

    SignalVoid signalOnTimeUp;

private:
    const WorldTaskController& line() const override;

    OptionalChild<BackwardTimer> timer_{this, "timer"};
    Ref<ManualSubjectContext> eventContext_;
};

/// Binds the map's "Zodidavid Iveda" button to the event that runs, has just finished or waits to
/// start: a tap opens the event's line, and the countdown's end plays the event's end or tries
/// the next start.
class ZovorozevStartButtonLauncher : public Component {
public:
    /// Once, by the map, while the event's feature is on.
    void init();

private:
    void onCreated() override;
    void bind(const Ref<IMergeGameEvent>& event, CallbackVoid onTap, CallbackVoid onTimeUp);
    void bindRunning(const Ref<IMergeGameEvent>& event);
    void tryWaitingMode();
    static void openLine();
    static void planTimeUpRoute(const Ref<IMergeGameEvent>& event);
    static void planStartRoute();

    Child<ZodidavidIvedaEventButton> button_{this};
};
