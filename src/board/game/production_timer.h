#pragma once

#include <optional>

#include "board/model/merge_cell_content.h"

/// How a timed producer or a started chest gets its charges back. Nothing ticks: all follows from
/// the content's `lastItemRespawn`, so time away from the game counts in full.
namespace ProductionTimer {

/// Grants the charges that are due by now.
void restoreCharges(MergeCellContent& content, BackendTime now);

/// The wait of a producer that cannot produce yet.
struct Wait {
    BackendTime from;
    /// When it can produce again.
    BackendTime until;
    /// When the refill that a paid speed-up buys would have ended.
    BackendTime full;
};

/// None while it has charges to use, even if it is still refilling.
std::optional<Wait> getWait(const MergeCellContent& content);

} // namespace ProductionTimer
