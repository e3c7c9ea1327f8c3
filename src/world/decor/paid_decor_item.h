#pragma once

#include "core/json/json.h"
#include "world/decor/purchase_mode.h"

/// One paid variant as an author edits it: its state and its price together.
struct PaidDecorItem {
    int serverId = 0;
    std::string mapState;
    int price = 0;
    PurchaseMode purchaseMode = PurchaseMode::Free;
    bool hideChooseState = false;

    bool hasValidState() const { return serverId >= 1 && !mapState.empty(); }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// One variant of one task.
struct TaskPaidDecorItem {
    int taskId = 0;
    int serverId = 0;

    /// Reads `[[task id, server id], ...]`, and skips what is shorter.
    static std::vector<TaskPaidDecorItem> readArray(const std::optional<JSONArray>& array);
};
