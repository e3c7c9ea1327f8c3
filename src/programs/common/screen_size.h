#pragma once

#include "platform/base/geometry.h"

#include <optional>
#include <string_view>

/// Reads "540x960".
std::optional<Vec2> parseScreenSize(std::string_view text);
