#pragma once

#include <cstdint>
#include <string>

namespace NumbersFormat {

/// With a space between groups of three digits: "-1 234 567".
std::string formatLongNumber(int64_t number);

} // namespace NumbersFormat
