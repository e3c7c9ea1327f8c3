#pragma once

#include "platform/base/log.h"

#include <utility>
#include <vector>

namespace Log {

/// Holds back the lines that this thread logs during its life, and drops them unless released:
/// for work that may be done again, so that its lines are written once.
class HeldLines {
public:
    HeldLines();
    HeldLines(const HeldLines&) = delete;
    HeldLines& operator=(const HeldLines&) = delete;
    ~HeldLines();

    /// Writes the lines held so far.
    void release();

private:
    std::vector<std::pair<Level, std::string>>* outer_;
    std::vector<std::pair<Level, std::string>> lines_;
};

} // namespace Log
