/*
 * Defines the pending actions that save experience and its locks. Each holds its own copy of the
 * state, sends it through getActionParams and writes it into the local player in updatePlayer.
 */
#pragma once

#include "backend/pending/pending_action.h"
#include "backend/player/merge_player.h"
#include "economy/experience/player_experience.h"

/// Saves the player's level and experience.
class ExperienceSaveAction : public MergePendingAction {
public:
    explicit ExperienceSaveAction(PlayerExperience experienceInfo)
        : experienceInfo_(experienceInfo) {}

    std::string_view actionId() const override { return "merge.experience.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"experienceInfo", experienceInfo_}}; }
    // Overwrites the whole record, so the action must be built from a complete one.
    void updatePlayer(MergePlayer& player) override { *player.experienceInfo = experienceInfo_; }
    bool allowReplacement() const override { return true; }
    // Each save holds the full state, so a later one makes any earlier one needless.
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    PlayerExperience experienceInfo_;
};

/// Saves which locks of one group are open.
class ExperienceLockSaveAction : public MergePendingAction {
public:
    // Covers a single group, so unlike the save above it does not ask to replace others.
    explicit ExperienceLockSaveAction(PlayerExperienceLock experienceLock)
        : experienceLock_(std::move(experienceLock)) {}

    std::string_view actionId() const override { return "merge.experience-lock.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"experienceLock", experienceLock_}}; }
    void updatePlayer(MergePlayer& player) override;

private:
    PlayerExperienceLock experienceLock_;
};
