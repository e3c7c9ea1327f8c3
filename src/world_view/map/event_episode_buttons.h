#pragma once

#include "app/widgets/locked_features.h"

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
    // TODO(events): init(event), which counts down to the event's end or to its next start.

private:
    const WorldTaskController& line() const override;
};
