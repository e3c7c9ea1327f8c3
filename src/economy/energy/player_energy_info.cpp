/*
 * Converts the energy record and its parts to and from JSON, and keeps the list of timed grants
 * that raise the maximum. Each toJSON and its fromJSON must use the same keys, or a saved value is
 * not found again. The list is kept in order of time: addInfo puts a new grant behind the last
 * one, and getEndTime relies on that order.
 */
#include "economy/energy/player_energy_info.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"

JSONObject ExtraEnergy::toJSON() const {
    return {{"duration", duration}, {"amount", amount}};
}

void ExtraEnergy::fromJSON(const JSONObject& json) {
    json.read("duration", duration).read("amount", amount);
}

JSONObject ExtraEnergyOneInfo::toJSON() const {
    return {{"startTime", startTime}, {"extraEnergy", extraEnergy}};
}

void ExtraEnergyOneInfo::fromJSON(const JSONObject& json) {
    json.read("startTime", startTime).read("extraEnergy", extraEnergy);
}

// Expired grants go first, so a new one never queues behind an end that has passed. If the last
// grant ends at 150 and one of 50 is added at 100, it runs from 150 to 200; with none left it
// starts at 100.
void ExtraEnergyInfo::addInfo(const ExtraEnergy& extraEnergy, BackendTime now) {
    std::erase_if(extraEnergyInfos,
                  [now](const ExtraEnergyOneInfo& info) { return info.isExpired(now); });
    extraEnergyInfos.push_back({extraEnergyInfos.empty() ? now : getEndTime(), extraEnergy});
}

// The start is not checked, so a queued grant counts before its turn: grants of 10 and 5 give 15
// until the first expires, then 5.
int ExtraEnergyInfo::getExtraEnergy(BackendTime now) const {
    int sum = 0;
    for (const ExtraEnergyOneInfo& info : extraEnergyInfos) {
        sum += info.isExpired(now) ? 0 : info.extraEnergy.amount;
    }
    return sum;
}

// The last grant is the one that ends last, as addInfo only appends.
BackendTime ExtraEnergyInfo::getEndTime() const {
    return extraEnergyInfos.empty() ? BackendTime::Unknown : extraEnergyInfos.back().endTime();
}

JSONObject ExtraEnergyInfo::toJSON() const {
    return {{"extraEnergyInfos", extraEnergyInfos}};
}

void ExtraEnergyInfo::fromJSON(const JSONObject& json) {
    json.read("extraEnergyInfos", extraEnergyInfos);
}

// lastEnergyForVideoTime is stored under "nextEnergyForVideoTime", here and in fromJSON; renaming
// the key on one side would lose the value.
JSONObject PlayerEnergyInfo::toJSON() const {
    return {{"energy", energy},
            {"nextEnergyTime", nextEnergyTime},
            {"energyRefillStep", energyRefillStep},
            {"energyVideoRefillStep", energyVideoRefillStep},
            {"lastRefillTime", lastRefillTime},
            {"nextEnergyForVideoTime", lastEnergyForVideoTime},
            {"unlimitedEnergyStart", unlimitedEnergyStart},
            {"unlimitedEnergyDuration", unlimitedEnergyDuration},
            {"boughtEnergy", boughtEnergy},
            {"boughtEnergyTime", boughtEnergyTime},
            {"extraEnergyInfo", extraEnergyInfo},
            {"boughtExtraEnergy", boughtExtraEnergy}};
}

void PlayerEnergyInfo::fromJSON(const JSONObject& json) {
    json.read("energy", energy)
        .read("nextEnergyTime", nextEnergyTime)
        .read("energyRefillStep", energyRefillStep)
        .read("energyVideoRefillStep", energyVideoRefillStep)
        .read("lastRefillTime", lastRefillTime)
        .read("nextEnergyForVideoTime", lastEnergyForVideoTime)
        .read("unlimitedEnergyStart", unlimitedEnergyStart)
        .read("unlimitedEnergyDuration", unlimitedEnergyDuration)
        .read("boughtEnergy", boughtEnergy)
        .read("boughtEnergyTime", boughtEnergyTime)
        .read("extraEnergyInfo", extraEnergyInfo)
        .read("boughtExtraEnergy", boughtExtraEnergy);
}

// An explicit instantiation: the members of Section for this record are compiled here, and other
// sources can link to them.
template class Section<PlayerEnergyInfo>;
