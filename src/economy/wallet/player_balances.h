#pragma once

#include "platform/base/ordered.h"

#include <optional>
#include <string>
#include <vector>

class JSONObject;

/// Named counters, such as "tickets" or "disableAds": what the player holds, or what a reward adds.
class PlayerBalances {
public:
    /// Every name that was ever set, whatever its amount.
    std::vector<std::string> currencies() const;
    bool contains(const std::string& id) const { return balances_.contains(id); }
    bool isEmpty() const { return balances_.empty(); }

    int getBalance(const std::string& id) const { return balances_.valueOr(id); }
    void setBalance(const std::string& id, int value);
    // These take a negative amount for 0, and never go below 0.
    void addToBalance(const std::string& id, int amount);
    void subtractFromBalance(const std::string& id, int amount);

    /// Only the amounts above 0, and nothing at all when there is none.
    std::optional<JSONObject> toJSON() const;
    void fromJSON(const JSONObject& json);
    bool operator==(const PlayerBalances&) const = default;

private:
    OrderedMap<std::string, int> balances_;
};
