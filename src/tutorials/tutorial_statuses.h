#pragma once

#include "backend/pending/pending_action.h"

#include <set>

/// The tutorials that the player has finished: all that is ever saved about them.
struct AllTutorialStatuses {
    JSONObject toJSON() const { return {{"finishedTutorials", finishedTutorials}}; }
    void fromJSON(const JSONObject& json) { json.read("finishedTutorials", finishedTutorials); }

    std::set<std::string> finishedTutorials;
};

/// Replaces the set of finished tutorials.
class TutorialStatusSaveAction final : public MergePendingAction {
public:
    explicit TutorialStatusSaveAction(AllTutorialStatuses statuses)
        : tutorialStatuses(std::move(statuses)) {}

    std::string_view actionId() const override { return "merge.tutorial.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(MergePlayer& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

    const AllTutorialStatuses tutorialStatuses;
};
