#pragma once

#include "economy/energy/extra_energy.h"
#include "framework/time/backend_time.h"

#include <optional>
#include <vector>

class JSONObject;

/// One grant of extra maximum energy with its place in time.
struct ExtraEnergyOneInfo {
    BackendTime endTime() const { return startTime + extraEnergy.duration; }
    bool isExpired(BackendTime now) const { return now > endTime(); }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    BackendTime startTime;
    ExtraEnergy extraEnergy;
};

/// The grants of extra maximum energy. Each one's time starts when the one before it ends, but all
/// count from the moment they are bought.
struct ExtraEnergyInfo {
    void addInfo(const ExtraEnergy& extraEnergy, BackendTime now);
    /// The sum of the grants that have not expired.
    int getExtraEnergy(BackendTime now) const;
    /// Unset without a grant.
    BackendTime getEndTime() const;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::vector<ExtraEnergyOneInfo> extraEnergyInfos;
};

/// The energy section of the game-state record.
struct PlayerEnergyInfo {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    bool hasBoughtEnergy() const {
        return boughtEnergy > 0 || boughtEnergyTime > 0 || boughtExtraEnergy;
    }

    /// As of the last change; it may lie above the maximum.
    int energy = 0;
    BackendTime nextEnergyTime;
    /// The crystal refills bought on the day of `lastRefillTime`.
    int energyRefillStep = 0;
    /// The place in the running series of video refills.
    int energyVideoRefillStep = 0;
    BackendTime lastRefillTime;
    BackendTime lastEnergyForVideoTime;
    BackendTime unlimitedEnergyStart;
    std::int64_t unlimitedEnergyDuration = 0;
    // What the backend has granted and the client has not taken over yet.
    int boughtEnergy = 0;
    std::int64_t boughtEnergyTime = 0;
    std::optional<ExtraEnergy> boughtExtraEnergy;
    ExtraEnergyInfo extraEnergyInfo;
};
