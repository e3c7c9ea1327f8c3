#pragma once

#include <cstdint>

class JSONObject;

/// A grant of extra maximum energy for a while.
struct ExtraEnergy {
    std::int64_t duration = 0;
    int amount = 0;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
    bool operator==(const ExtraEnergy&) const = default;
};
