#pragma once

#include <string>
#include <vector>

#include "core/json/json.h"
#include "framework/time/backend_time.h"

/// A running offer of an item that a board task needs, as it is saved.
struct BoardTaskItemOffer {
    std::string itemId;
    BackendTime startTime;

    JSONObject toJSON() const { return {{"itemId", itemId}, {"startTime", startTime}}; }
    void fromJSON(const JSONObject& json) {
        json.read("itemId", itemId).read("startTime", startTime);
    }
};

struct BoardTaskItemOffersState {
    std::vector<BoardTaskItemOffer> offers;

    JSONObject toJSON() const { return {{"offers", offers}}; }
    void fromJSON(const JSONObject& json) { json.read("offers", offers); }
};

/// The same offer as the panels show it. Offers of one item count as equal.
struct BoardTaskItemOfferInfo {
    std::string itemId;
    BackendTime startTime;
    BackendTime endTime;
    /// In crystals.
    int price = 0;

    bool operator==(const BoardTaskItemOfferInfo& other) const { return itemId == other.itemId; }
};
