/*
 * Cuts negative times off at 0; elapsed has no upper limit, so a window of 500 reads 700 when 700
 * have passed.
 */
#include "app/events/event_window.h"

#include <algorithm>

std::int64_t EventWindow::elapsed(BackendTime now) const {
    return std::max<std::int64_t>(now.timeSince(start), 0);
}

std::int64_t EventWindow::remaining(BackendTime now) const {
    return std::max<std::int64_t>(end().timeSince(now), 0);
}
