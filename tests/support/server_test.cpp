/*
 * Builds the parcels that tests send, reads the player out of replies, and runs each ServerTest on
 * both kinds of store.
 */
#include "support/server_test.h"

JSONObject parcel(std::string_view actionType, JSONObject data) {
    return {{"actionType", actionType}, {"time", 0}, {"id", Guid::random()}, {"data", data}};
}

JSONObject addCoins(int coins) {
    return parcel("economics.coins.cheats-add-coins", {{"coins", coins}});
}

JSONObject oldGamesCoins(int coins) {
    return parcel("economics.coins.add-coins", {{"coins", coins}});
}

JSONObject playerOf(const JSONObject& reply) {
    return reply.get<JSONObject>("data").get<JSONObject>("player");
}

int coinsOf(const JSONObject& reply) {
    return playerOf(reply).get<JSONObject>("coreData").getInt("coins");
}

// The parameter itself ends the test's name, as in "/sqlite", so a filter can pick one store.
INSTANTIATE_TEST_SUITE_P(, ServerTest, testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });
