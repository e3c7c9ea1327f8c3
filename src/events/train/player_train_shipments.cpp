/*
 * Turns the train deliveries' record into JSON and back, and puts a saved record into the player.
 * The names in each toJSON and fromJSON pair must stay equal, or a saved field is not read back.
 */
#include "events/train/player_train_shipments.h"

#include "backend/player/merge_player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

// Instantiates the section's template here, where section_definition.h is included, so other files
// can link to it.
template class Section<PlayerTrainShipments>;

JSONObject TrainPrizeItem::toJSON() const {
    JSONObject json;
    // A prize without a benefit leaves the key out, instead of writing an empty value.
    if (benefit) {
        json.set("benefit", *benefit);
    }
    json.set("isUnlocked", isUnlocked);
    return json;
}

void TrainPrizeItem::fromJSON(const JSONObject& json) {
    json.read("benefit", benefit).read("isUnlocked", isUnlocked);
}

JSONObject TrainTrack::toJSON() const {
    return {{"requiredItems", requiredItems}, {"prizeItems", prizeItems},
            {"arrivalTime", arrivalTime},     {"videoSpeedUpsUsed", videoSpeedUpsUsed},
            {"boughtItems", boughtItems},     {"orderId", orderId}};
}

void TrainTrack::fromJSON(const JSONObject& json) {
    json.read("requiredItems", requiredItems)
        .read("prizeItems", prizeItems)
        .read("arrivalTime", arrivalTime)
        .read("videoSpeedUpsUsed", videoSpeedUpsUsed)
        .read("boughtItems", boughtItems)
        .read("orderId", orderId);
}

JSONObject PlayerTrainShipments::toJSON() const {
    return {{"trainTracks", trainTracks}};
}

void PlayerTrainShipments::fromJSON(const JSONObject& json) {
    json.read("trainTracks", trainTracks);
}

JSONObject UpdateTrainShipmentsAction::getActionParams() const {
    return {{"trainShipments", trainShipments}};
}

// Replaces the player's whole record, so the action must carry every track and not just the
// changed one.
void UpdateTrainShipmentsAction::updatePlayer(MergePlayer& player) {
    *player.trainShipments = trainShipments;
}
