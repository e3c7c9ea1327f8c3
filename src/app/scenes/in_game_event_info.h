#pragma once

#include <optional>
#include <string>

/// Names the live event that an action belongs to.
struct InGameEventInfo {
    bool operator==(const InGameEventInfo&) const = default;

    std::string id;
    std::string name;
};

/// Nothing outside a live event.
using CurrentEvent = std::optional<InGameEventInfo>;
