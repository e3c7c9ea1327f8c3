#include "server/account_endpoints.h"

#include "core/codec/crypto.h"
#include "platform/base/random.h"
#include "server/actions/replay.h"
#include "server/game_versions.h"
#include "server/player_store.h"
#include "server/secrets.h"
#include "server/settings.h"
#include "server/storage/storage.h"

namespace server {
namespace {

constexpr std::string_view DEVICE_PROVIDER = "device";
constexpr std::uint32_t FIRST_DISPLAY_ID = 100'000'000;
constexpr std::uint32_t DISPLAY_ID_COUNT = 900'000'000;

/// The fields that only the server sets, and that a reset keeps.
constexpr std::string_view IDENTITY_KEYS[] = {"id", "displayId", "created", "launch"};

std::string provenDeviceId(const Call& call) {
    const auto information = call.data.get<JSONObject>("authenticationInformation");
    // TODO(friends): verify the social log-ins too; until then they open no account.
    for (const JSONObject& logIn : information.get<std::vector<JSONObject>>("providers")) {
        const auto deviceId = logIn.get<std::string>("user");
        if (logIn.get<std::string>("id") != DEVICE_PROVIDER || deviceId.empty()) {
            continue;
        }
        const std::string token = Crypto::hash64(deviceId + call.settings.key("deviceIdKey"));
        if (isSameSecret(logIn.get<std::string>("token"), token)) {
            return deviceId;
        }
    }
    throw Refusal("No valid device log-in");
}

JSONObject findOrCreatePlayer(const Call& call, const std::string& deviceId) {
    if (const auto playerId = call.players.findByLogIn(DEVICE_PROVIDER, deviceId)) {
        return call.players.lock(*playerId);
    }
    const std::string id = Guid::random().toString();
    call.players.addLogIn(id, DEVICE_PROVIDER, deviceId);
    return call.settings.newPlayer.clone()
        .set("id", id)
        .set("displayId", std::to_string(FIRST_DISPLAY_ID + SecureRandom::below(DISPLAY_ID_COUNT)))
        .set("created", call.now);
}

} // namespace

JSONObject authenticate(Call& call) {
    // An outdated game logs in with nothing: it keeps its actions, to send them after updating.
    const auto information = call.data.get<JSONObject>("authenticationInformation");
    if (GameVersions::mustUpdate(information.get<std::string>("version"))) {
        return {{"forceUpdate", true}};
    }
    call.player = findOrCreatePlayer(call, provenDeviceId(call));
    call.player.set("launch", call.player.get<int>("launch") + 1);
    replayParcels(call);
    call.repliesWithPlayer = true;
    return {{"accessToken", call.players.issueToken(call.player.get<std::string>("id"))},
            {"priceList", call.settings.priceList},
            {"remoteConfig", call.settings.remoteConfig},
            {"countryCode", call.settings.config["countryCode"]}};
}

JSONObject updateMe(Call& call) {
    replayParcels(call);
    call.repliesWithPlayer = true;
    return {};
}

JSONObject resetProgress(Call& call) {
    JSONObject fresh = call.settings.newPlayer.clone();
    for (const std::string_view key : IDENTITY_KEYS) {
        fresh.set(key, call.player[key]);
    }
    call.player = fresh;
    return {};
}

bool giveOnlyPlayerTo(PlayerStore& players, Session& database, const std::string& deviceId) {
    const std::optional<std::string> onlyPlayer =
        database.queryOne("SELECT id FROM players WHERE (SELECT COUNT(*) FROM players) = 1");
    if (!onlyPlayer || players.findByLogIn(DEVICE_PROVIDER, deviceId)) {
        return false;
    }
    players.lock(*onlyPlayer);
    players.addLogIn(*onlyPlayer, DEVICE_PROVIDER, deviceId);
    return true;
}

} // namespace server
