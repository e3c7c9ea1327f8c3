/*
 * Converts VIP's state to and from JSON, and writes the pending action's value into the player's
 * record. An empty value is sent without a `vipInfo` parameter and clears the record's `info`, so
 * that VIP no longer runs.
 */
#include "sales/vip/vip_records.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"

template class Section<PlayerVipInfo>;

JSONObject VipInfo::toJSON() const {
    return {{"startTime", startTime},
            {"duration", duration},
            {"inventorySlotsAdded", inventorySlotsAdded}};
}

void VipInfo::fromJSON(const JSONObject& json) {
    json.read("startTime", startTime)
        .read("duration", duration)
        .read("inventorySlotsAdded", inventorySlotsAdded);
}

JSONObject SaveVipPendingAction::getActionParams() const {
    if (!vipInfo_) {
        return {};
    }
    return {{"vipInfo", vipInfo_->toJSON()}};
}

void SaveVipPendingAction::updatePlayer(Player& player) {
    player.coreData.vipInfo->info = vipInfo_;
}
