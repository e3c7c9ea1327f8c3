/*
 * Applies queued energy changes to the merge player's record. A save replaces the section but
 * keeps the record's bought fields, which are lowered separately once used.
 */
#include "economy/energy/energy_actions.h"

#include "backend/player/merge_player.h"
#include "core/json/json.h"

#include <algorithm>

void EnergyStatusSaveAction::updatePlayer(MergePlayer& player) {
    PlayerEnergyInfo saved = energyInfo_;
    saved.boughtEnergy = player.energyInfo->boughtEnergy;
    saved.boughtEnergyTime = player.energyInfo->boughtEnergyTime;
    saved.boughtExtraEnergy = player.energyInfo->boughtExtraEnergy;
    *player.energyInfo = std::move(saved);
}

JSONObject EnergyGrantAction::getActionParams() const {
    JSONObject params{{"energy", energy_}};
    source_.addTo(params);
    return params;
}

void EnergyUseBoughtEnergyAction::updatePlayer(MergePlayer& player) {
    PlayerEnergyInfo& info = *player.energyInfo;
    // Using more than is left stops at 0: 30 bought less 50 used gives 0. The extra energy is
    // cleared whole, whatever the amounts.
    info.boughtEnergy = std::max(info.boughtEnergy - useEnergy_, 0);
    info.boughtEnergyTime = std::max<std::int64_t>(info.boughtEnergyTime - useUnlimitedTime_, 0);
    info.boughtExtraEnergy.reset();
}
