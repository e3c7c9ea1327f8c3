// The deliveries beside the main board.

#include "core/json/json.h"
#include "economy/rewards/transaction_benefit.h"
#include "events/train/train_shipments_manager.h"
#include "programs/drive/game_state.h"

namespace {

// A car counts as loaded once its amount has come down to 0.
JSONObject describeCar(const MergeItemQuantity& car) {
    return {{"item", car.mergeItemSerializationId}, {"loaded", car.amount == 0}};
}

JSONObject describePrize(const TrainPrizeItem& prize) {
    std::vector<std::string> items;
    int coins = 0;
    // A prize without a benefit still gets an entry, with 0 coins and no items, so that prizes
    // keep their positions in the list.
    if (prize.benefit) {
        coins = prize.benefit->coins;
        for (const MergeItemBenefit& item : prize.benefit->mergeItems) {
            items.push_back(item.mergeItemSerializationId);
        }
    }
    return {{"coins", coins}, {"items", items}, {"unlocked", prize.isUnlocked}};
}

/// Each track: its cars, its prizes, and where its truck is.
JSONObject describeTrains() {
    std::vector<JSONObject> tracks;
    for (const TrainTrack& track : TrainShipmentsManager::trainShipments().trainTracks) {
        std::vector<JSONObject> cars;
        for (const MergeItemQuantity& car : track.requiredItems) {
            cars.push_back(describeCar(car));
        }
        std::vector<JSONObject> prizes;
        for (const TrainPrizeItem& prize : track.prizeItems) {
            prizes.push_back(describePrize(prize));
        }
        // Milliseconds until the truck arrives. An arrival time already past gives 0 rather than a
        // negative number, and so does a track that was not sent; the "sent" key tells the two
        // apart.
        const std::int64_t away =
            track.isSent()
                ? std::max<std::int64_t>(0, track.arrivalTime.timeSince(BackendTime::Now()))
                : 0;
        // Minutes are rounded up: 0 ms gives 0, 1 ms and 60000 ms give 1, and 60001 ms gives 2, so
        // a truck still on its way does not show 0.
        tracks.push_back({{"cars", cars},
                          {"prizes", prizes},
                          {"sent", track.isSent()},
                          {"minutesAway", static_cast<int>((away + 59999) / 60000)},
                          {"videoSpeedUps", track.videoSpeedUpsUsed},
                          {"boughtItems", track.boughtItems}});
    }
    return {{"tracks", tracks}};
}

const StateKey TRAINS{"trains", describeTrains};

} // namespace
