#pragma once

#include "framework/time/backend_time.h"

/// When the Christmas event runs, as the roof tells those beneath the event or beside it: the pet's
/// sale, the Christmas sale and the board's lesson of the Christmas mixer. It answers that nothing
/// runs while the event's manager is not loaded.
class IChristmasEventTime {
public:
    virtual ~IChristmasEventTime() = default;

    virtual bool isEventActive() const = 0;
    virtual BackendTime eventEndTime() const = 0;
    /// Whether the event's first gift has been handed out.
    virtual bool isInitialRewardObtained() const = 0;
};
