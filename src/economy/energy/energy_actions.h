#pragma once

#include "backend/pending/pending_action.h"
#include "economy/energy/player_energy_info.h"
#include "economy/wallet/wallet_actions.h"

/// Saves the energy section, all but what the backend has granted: the record keeps its own three
/// bought fields, so that no save can erase a purchase that it knew nothing of. The backend takes
/// the balance up to what its refill timer and the grants queued before the save allow; the save
/// says that its game names every grant.
class EnergyStatusSaveAction : public MergePendingAction {
public:
    explicit EnergyStatusSaveAction(PlayerEnergyInfo energyInfo)
        : energyInfo_(std::move(energyInfo)) {}

    std::string_view actionId() const override { return "merge.energy.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override {
        return {{"energyInfo", energyInfo_}, {"grantsNamed", true}};
    }
    void updatePlayer(MergePlayer& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    PlayerEnergyInfo energyInfo_;
};

/// Energy that the player gains, with its source, ahead of the save that holds it. The record
/// changes with the save alone.
class EnergyGrantAction : public MergePendingAction {
public:
    EnergyGrantAction(int energy, GrantSource source)
        : energy_(energy), source_(std::move(source)) {}

    std::string_view actionId() const override { return "merge.energy.grant"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(MergePlayer&) override {}

private:
    int energy_;
    GrantSource source_;
};

/// A developer's setting of the energy, which only a developer's backend takes whole.
class EnergyCheatSaveAction : public EnergyStatusSaveAction {
public:
    using EnergyStatusSaveAction::EnergyStatusSaveAction;

    std::string_view actionId() const override { return "merge.energy.cheats-save"; }
};

/// Clears the bought fields of what the client has taken over.
class EnergyUseBoughtEnergyAction : public MergePendingAction {
public:
    EnergyUseBoughtEnergyAction(int useEnergy, std::int64_t useUnlimitedTime)
        : useEnergy_(useEnergy), useUnlimitedTime_(useUnlimitedTime) {}

    std::string_view actionId() const override { return "merge.energy.use-bought"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override {
        return {{"useEnergy", useEnergy_}, {"useUnlimitedTime", useUnlimitedTime_}};
    }
    void updatePlayer(MergePlayer& player) override;

private:
    int useEnergy_;
    std::int64_t useUnlimitedTime_;
};
