#include "server/account_endpoints.h"

#include "core/codec/crypto.h"
#include "platform/base/random.h"
#include "server/actions/benefits.h"
#include "server/actions/operations.h"
#include "server/actions/replay.h"
#include "server/christmas_calendar.h"
#include "server/friends_endpoints.h"
#include "server/game_versions.h"
#include "server/player_store.h"
#include "server/remote_config_overrides.h"
#include "server/season_calendar.h"
#include "server/secrets.h"
#include "server/settings.h"
#include "server/social_desk.h"
#include "server/storage/storage.h"

#include <fmt/core.h>

namespace server {
namespace {

constexpr std::string_view DEVICE_PROVIDER = "device";
constexpr std::string_view SOCIAL_PROVIDER = "facebook";
constexpr std::string_view APPLE_PROVIDER = "apple";
/// Finds the player whose display id an invitation carries.
constexpr std::string_view DISPLAY_ID_PROVIDER = "display-id";

constexpr std::uint32_t FIRST_DISPLAY_ID = 100'000'000;
constexpr std::uint32_t DISPLAY_ID_COUNT = 900'000'000;

/// The fields that only the server sets, and that a reset keeps.
constexpr std::string_view IDENTITY_KEYS[] = {"id", "displayId", "created", "launch"};

/// A log-in at a social network or at Apple whose token has been checked.
struct SocialLogIn {
    std::string provider;
    std::string user;
};

/// Apple's short-lived identity token is traded for one that lasts, and only that opens a log-in.
std::string lastingAppleToken(const Settings& settings, std::string_view user) {
    return SocialDesk::signatureOf(settings, fmt::format("apple-session:{}", user));
}

bool isValidSocialToken(const Settings& settings, const JSONObject& logIn) {
    const auto provider = logIn.get<std::string>("id");
    const auto user = logIn.get<std::string>("user");
    const auto token = logIn.get<std::string>("token");
    if (user.empty() || token.empty()) {
        return false;
    }
    if (provider == SOCIAL_PROVIDER) {
        return isSameSecret(token, SocialDesk::signatureOf(settings, user));
    }
    return provider == APPLE_PROVIDER && isSameSecret(token, lastingAppleToken(settings, user));
}

/// The first social or Apple log-in that checks; a bare user id opens nothing.
std::optional<SocialLogIn> provenSocialLogIn(const Call& call) {
    const auto information = call.data.get<JSONObject>("authenticationInformation");
    for (const JSONObject& logIn : information.get<std::vector<JSONObject>>("providers")) {
        if (isValidSocialToken(call.settings, logIn)) {
            return SocialLogIn{logIn.get<std::string>("id"), logIn.get<std::string>("user")};
        }
    }
    return std::nullopt;
}

std::string provenDeviceId(const Call& call) {
    const auto information = call.data.get<JSONObject>("authenticationInformation");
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

/// Players made before invitations existed get their row at their next log-in.
void ensureDisplayIdLogIn(PlayerStore& players, const JSONObject& player) {
    const auto displayId = player.get<std::string>("displayId");
    if (!displayId.empty() && !players.findByLogIn(DISPLAY_ID_PROVIDER, displayId)) {
        players.addLogIn(player.get<std::string>("id"), DISPLAY_ID_PROVIDER, displayId);
    }
}

JSONObject describeForMerge(const JSONObject& player) {
    const auto coreData = player.get<JSONObject>("coreData");
    const auto experience = player.get<JSONObject>("mergeData").get<JSONObject>("experienceInfo");
    return {{"playerId", player.get<std::string>("id")},
            {"coins", coreData.get<std::int64_t>("coins")},
            {"crystals", coreData.get<std::int64_t>("crystals")},
            {"level", std::max(experience.get<int>("level"), 1)}};
}

/// The social network's photo of the account, which is the test account's portrait here. The path
/// is the server's own, as the games reach it at different addresses.
void showTestAccountPhoto(JSONObject player, const SocialLogIn& social) {
    if (social.provider == SOCIAL_PROVIDER) {
        objectAt(player, "profile").set("photo", SocialDesk::PHOTO_PATH);
    }
}

constexpr std::string_view INVITED_COUNT = "invited.count";

/// The friends who joined through the player's link, as the invitations count them.
void countInvitations(Call& call) {
    const int invited = call.players.countInvitations(call.player.get<std::string>("id"));
    const std::int64_t counted = countedInvitations(call.player);
    if (invited != counted) {
        changeBalance(call.player, std::string(INVITED_COUNT), invited - counted);
    }
}

JSONObject mergeAnswer(std::string_view mergedPlayerId) {
    return {{"playerMergeProfileResult",
             JSONObject{{"merge", true}, {"mergedPlayerId", mergedPlayerId}}}};
}

/// A game whose reset got no answer names it with its next actions, which it made on the record as
/// it was. If the reset was done they are dropped; if not, it never will be, even should its
/// request still arrive. The answer tells the game which.
JSONObject replayUnlessReset(Call& call) {
    const std::string resetId = call.data.get<std::string>("resetInDoubt");
    if (resetId.empty()) {
        replayParcels(call);
        return {};
    }
    JSONObject settled = call.player.get<JSONObject>("lastReset");
    if (settled.get<std::string>("id") != resetId) {
        settled = JSONObject{{"id", resetId}, {"isDone", false}};
        call.player.set("lastReset", settled);
    }
    const bool isReset = settled.getBool("isDone");
    if (!isReset) {
        replayParcels(call);
    }
    return {{"resetInDoubt", JSONObject{{"id", resetId}, {"isReset", isReset}}}};
}

} // namespace

JSONObject authenticate(Call& call) {
    // An outdated game logs in with nothing: it keeps its actions, to send them after updating.
    const auto information = call.data.get<JSONObject>("authenticationInformation");
    if (GameVersions::mustUpdate(information.get<std::string>("version"))) {
        return {{"forceUpdate", true}};
    }
    // The device's log-in chooses the player. A social log-in that a merge has not linked to that
    // player opens nothing here.
    const std::string deviceId = provenDeviceId(call);
    call.device = hashSecret(deviceId);
    call.player = findOrCreatePlayer(call, deviceId);
    ensureDisplayIdLogIn(call.players, call.player);
    call.player.set("launch", call.player.get<int>("launch") + 1);
    countInvitations(call);
    const JSONObject settled = replayUnlessReset(call);
    call.repliesWithPlayer = true;
    JSONObject answer{
        {"accessToken", call.players.issueToken(call.player.get<std::string>("id"), call.device)},
        {"priceList", call.settings.priceList},
        {"remoteConfig", RemoteConfigOverrides::applied(withChristmasEvent(
                             withSeasonCalendar(call.settings.remoteConfig, call.now), call.now))},
        {"countryCode", call.settings.config["countryCode"]}};
    if (const std::optional<JSONObject> doubt = settled.getObject("resetInDoubt")) {
        answer.set("resetInDoubt", *doubt);
    }
    return answer;
}

JSONObject mergeProfile(Call& call) {
    const std::string deviceId = provenDeviceId(call);
    const std::optional<SocialLogIn> social = provenSocialLogIn(call);
    if (!social) {
        throw Refusal("No valid social log-in");
    }
    call.player = findOrCreatePlayer(call, deviceId);
    const auto currentId = call.player.get<std::string>("id");
    const std::optional<std::string> linkedId =
        call.players.findByLogIn(social->provider, social->user);
    if (!linkedId) {
        call.players.addLogIn(currentId, social->provider, social->user);
        showTestAccountPhoto(call.player, *social);
        return mergeAnswer(currentId);
    }
    const std::optional<std::string> preferedId = call.data.getString("preferedId");
    if (!preferedId) {
        if (*linkedId == currentId) {
            return mergeAnswer(currentId);
        }
        return {
            {"playerMergeProfileResult",
             JSONObject{{"merge", false},
                        {"currentPlayer", describeForMerge(call.player)},
                        {"previousPlayer",
                         describeForMerge(call.players.peek(*linkedId).value_or(JSONObject()))}}}};
    }
    if (*preferedId != currentId && *preferedId != *linkedId) {
        throw Refusal("The preferred player is neither of the two");
    }
    // Both log-ins lead to the chosen player from now on; done again, this changes nothing.
    call.players.moveLogIn(social->provider, social->user, *preferedId);
    call.players.moveLogIn(DEVICE_PROVIDER, deviceId, *preferedId);
    if (*preferedId == currentId) {
        showTestAccountPhoto(call.player, *social);
    }
    return mergeAnswer(*preferedId);
}

JSONObject exchangeAppleToken(Call& call) {
    const auto temporary = call.data.get<JSONObject>("token");
    const auto user = temporary.get<std::string>("user");
    const auto token = temporary.get<std::string>("token");
    if (temporary.get<std::string>("id") != APPLE_PROVIDER || user.empty() ||
        !isSameSecret(token, SocialDesk::signatureOf(call.settings, user))) {
        throw Refusal("No valid Apple identity token");
    }
    return {{"token", JSONObject{{"id", APPLE_PROVIDER},
                                 {"user", user},
                                 {"token", lastingAppleToken(call.settings, user)}}}};
}

JSONObject applyInvite(Call& call) {
    const std::string code = requireText(call.data, "inviteCode");
    JSONObject coreData = objectAt(call.player, "coreData");
    const std::optional<std::string> inviterId =
        call.players.findByLogIn(DISPLAY_ID_PROVIDER, code);
    if (!coreData.get<std::string>("invitedBy").empty() || !inviterId ||
        *inviterId == call.player.get<std::string>("id")) {
        return {{"processed", false}};
    }
    // The inviter's count follows at that player's next request; the two are friends from now.
    call.players.addInvitation(call.player.get<std::string>("id"), *inviterId);
    befriendIfRoom(call, call.player.get<std::string>("id"), *inviterId);
    coreData.set("invitedBy", code);
    changeBalance(call.player, "referred.bonus", 1);
    return {{"processed", true}};
}

std::int64_t countedInvitations(const JSONObject& player) {
    return balanceOf(player, std::string(INVITED_COUNT));
}

JSONObject updateMe(Call& call) {
    countInvitations(call);
    const JSONObject answer = replayUnlessReset(call);
    call.repliesWithPlayer = true;
    return answer;
}

// A reset that names itself is done once, however often its request comes, since a game that lost
// the answer asks for it again.
JSONObject resetProgress(Call& call) {
    const std::string resetId = call.data.get<std::string>("resetId");
    const JSONObject settled = call.player.get<JSONObject>("lastReset");
    if (!resetId.empty() && settled.get<std::string>("id") == resetId) {
        return {{"isReset", settled.getBool("isDone")}};
    }
    JSONObject fresh = call.settings.newPlayer.clone();
    for (const std::string_view key : IDENTITY_KEYS) {
        fresh.set(key, call.player[key]);
    }
    if (!resetId.empty()) {
        fresh.set("lastReset", JSONObject{{"id", resetId}, {"isDone", true}});
    }
    call.player = fresh;
    return {{"isReset", true}};
}

bool knowsDevice(PlayerStore& players, const std::string& deviceId) {
    return players.findByLogIn(DEVICE_PROVIDER, deviceId).has_value();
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
