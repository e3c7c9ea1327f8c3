#pragma once

#include "framework/subjects/subject_locker.h"

class IPrizeDestination;

/// The counters of a scene's currency bar. One that it lacks is null.
class ITopPanelPrizeDestinations {
public:
    virtual ~ITopPanelPrizeDestinations() = default;

    virtual IPrizeDestination* coins() = 0;
    virtual IPrizeDestination* tickets() = 0;
    virtual IPrizeDestination* energy() = 0;
    virtual IPrizeDestination* experience() = 0;
    virtual IPrizeDestination* crystals() = 0;
    /// Until the context ends, the counters count only what flies to them.
    virtual SubjectLocker::Lock blockAutoUpdate(const SubjectContextRef& context) = 0;
};
