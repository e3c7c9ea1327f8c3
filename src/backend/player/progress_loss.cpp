/*
 * Keeps one process-wide report: a later one overwrites it, and taking it leaves a default one
 * behind.
 */
#include "backend/player/progress_loss.h"

#include "core/util/process_wide.h"

#include <utility>

void ProgressLoss::report(const ProgressLoss& loss) {
    processWide<ProgressLoss>() = loss;
}

ProgressLoss ProgressLoss::take() {
    return std::exchange(processWide<ProgressLoss>(), {});
}

ProgressLoss ProgressLoss::peek() {
    return processWide<ProgressLoss>();
}
