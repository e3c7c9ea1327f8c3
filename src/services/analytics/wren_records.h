#pragma once

#include <optional>
#include <string>
#include <vector>

class JSONObject;

/// What was paid or received, as the publisher's analytics kit takes it.
struct WrenProduct {
    /// An amount of a virtual currency or of an item.
    struct Entry {
        JSONObject toJSON() const;

        std::string name;
        std::string type;
        int amount = 0;
    };
    struct RealCurrency {
        std::string currency;
        float amount = 0;
    };

    JSONObject toJSON() const;

    std::vector<Entry> virtualCurrencies;
    std::vector<Entry> items;
    std::optional<RealCurrency> realCurrency;
};

/// A product that was given to the player, under a name that tells why.
struct WrenReward {
    /// A reward of just one kind of item.
    static WrenReward ofItem(std::string rewardName, const std::string& itemType, int amount);

    JSONObject toJSON() const;

    std::string rewardName;
    WrenProduct product;
};
