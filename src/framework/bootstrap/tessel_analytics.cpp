/*
 * Loads the counters saved under a key that ends in the player's id, and writes the whole set back
 * at each change.
 */
#include "framework/bootstrap/tessel_analytics.h"

#include "core/storage/secured_key_value.h"
#include "framework/bootstrap/tessel_game_api.h"

namespace {

constexpr std::string_view KEY = "tessel.analytics.store";

} // namespace

Task<void> TesselAnalytics::init(Ref<ITesselGameApi> api) {
    const std::string key = fmt::format("{}.{}", KEY, api->playerId());
    const std::optional<JSONObject> saved = co_await SecuredKeyValue::readJsonAsync(key);
    // Set only after the read: while it is empty, setDataKey writes nothing, so a counter changed
    // during a first load cannot replace the saved set.
    fullKey_ = key;
    data_ = saved.value_or(JSONObject()).get<JSONObject>("data");
}

void TesselAnalytics::setDataKey(std::string_view counter, int value) {
    data_.set(counter, value);
    if (!fullKey_.empty()) {
        SecuredKeyValue::writeAsync(fullKey_, JSONObject{{"data", data_}});
    }
}
