#pragma once

#include "events/episode/time_limited_episode_event.h"
#include "world/lines/unlock_requirements.h"

/// A travel-world event: a run on the board "travel-world" with board-task chains of its own, an
/// early start for crystals while it waits, and more time once its own is up. It plays as a
/// time-limited episode does, on its own board; an edition gives the content. The registry lists
/// no factory of one, so none ever runs.
class TravelWorldEventBase : public TimeLimitedEpisodeEventBase {
public:
    static constexpr char EVENT_TYPE[] = "TravelWorld";
    static constexpr char TABLE_ID[] = "travel-world";

    MergeEventType eventType() const override { return MergeEventType::TravelWorld; }
    MergeSceneType mergeSceneType() const override { return MergeSceneType::Default; }
    InGameEventInfo eventInfo() const override { return {EVENT_TYPE, eventId()}; }

protected:
    std::string_view tableId() const override { return TABLE_ID; }
};

/// Makes the events of the edition `T`, which may start once its requirements are met and three
/// days after the last event's end.
template <class T>
class TravelWorldEventFactoryBase : public TimeLimitedEpisodeEventFactoryBase<T> {
public:
    static constexpr std::int64_t MIN_INTERVAL_MS = 72LL * 60 * 60 * 1000;

    MergeEventType eventType() const override { return MergeEventType::TravelWorld; }
    std::int64_t minInterval() const override { return MIN_INTERVAL_MS; }
    bool canStart() const override { return unlockRequirements().isDone(); }
    virtual UnlockRequirements unlockRequirements() const { return {}; }
};

/// The builder of a travel event's board, whose events carry the travel type.
class TravelWorldTableBuilderBase : public TimeLimitedEpisodeTableBuilderBase {
public:
    using TimeLimitedEpisodeTableBuilderBase::TimeLimitedEpisodeTableBuilderBase;

    std::string eventType() const override { return TravelWorldEventBase::EVENT_TYPE; }
};
