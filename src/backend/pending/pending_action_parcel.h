#pragma once

#include "backend/pending/pending_action.h"

/// A pending action as it is stored and sent.
struct PendingActionParcel {
    /// Takes the action's data as it is now, and gives the action the parcel's id.
    static PendingActionParcel create(const Ref<PendingAction>& action);

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string actionType;
    BackendTime actionTime;
    std::string apiVersion;
    Guid id;
    JSONObject data;
    /// Empty in a parcel read back from storage, which can only be sent.
    Ref<PendingAction> action;
};

using PendingActionParcels = std::vector<PendingActionParcel>;
