#pragma once

#include "platform/base/named_enum.h"

class EpisodeInfo;
class JSONObject;
class WorldTaskController;

NAMED_ENUM(EpisodeTaskStatus, Unfinished, Done);

/// A condition on one map task of the hero's episode.
struct IdleAnimationRequirement {
    EpisodeTaskStatus taskStatus = EpisodeTaskStatus::Unfinished;
    int taskId = 0;

    bool isRequirementFulfilled(const WorldTaskController& controller,
                                const EpisodeInfo& episode) const;

    void fromJSON(const JSONObject& json);
};
