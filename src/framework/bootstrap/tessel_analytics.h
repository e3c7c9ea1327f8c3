#pragma once

#include "core/json/json.h"
#include "framework/patterns/manager.h"

class ITesselGameApi;

/// The logged-in player's small counters, such as videos watched, kept in the encrypted store.
class TesselAnalytics : public Manager<TesselAnalytics> {
public:
    /// The counters belong to a player, so only the other `init` has anything to do.
    void init() override {}
    Task<void> init(Ref<ITesselGameApi> api);

    /// 0 for a counter that was never set.
    int getIntDataKey(std::string_view counter) const { return data_.getInt(counter); }
    void setDataKey(std::string_view counter, int value);

private:
    JSONObject data_;
    std::string fullKey_;
};
