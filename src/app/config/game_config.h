#pragma once

#include "app/config/game_region.h"
#include "backend/transport/backend_config.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JSONObject;
struct GameBuildSettings;
struct AdjustConfig;
struct DevToDevConfig;
struct ApplicationPackage;
struct ZendeskConfig;

/// The game's names, addresses and accounts. Keys and addresses come from config/glamfold.json.
namespace GameConfig {

constexpr std::string_view GameId = "glamfold";
constexpr std::string_view GAME_NAME_WORLDWIDE = "Glamfold";
constexpr std::string_view GAME_NAME_CHINA = "Velmora";
constexpr std::string_view GameName =
    GameRegionConfig::isRegion(GameRegion::China) ? GAME_NAME_CHINA : GAME_NAME_WORLDWIDE;
constexpr std::string_view PACKAGE_NAME_WORLDWIDE = "com.zorvana.glamfold";
constexpr std::string_view PACKAGE_NAME_CHINA = "cn.com.zorvana.glamfold";
/// Put before every product id in the store.
constexpr std::string_view StorePrefix = "";

/// The whole of config/glamfold.json. Throws when the file is missing or damaged.
const JSONObject& settings();
/// One of its texts. Throws when it is not set.
std::string setting(std::string_view name);

/// As sent with every log-in.
std::string GameVersion();
/// The game in the stores.
ApplicationPackage PackageId();
/// For packaging only: the running game does not read it.
GameBuildSettings buildSettings();
std::string PrivacyPolicyUrl();
std::string TermsOfServiceUrl();

/// The program says where its backend is: its own server, or the one given by --backend.
void setBackendUrl(std::string url);
/// A developer's switch: from the next log-in on, use a glamfold-server on this machine instead.
bool useLocalBackend();
void setUseLocalBackend(bool isOn);
BackendConfig NewBackendConfig();
/// The link that invites a friend, with "{userId}" where the inviter's id goes.
std::string InviteUrl();

/// The ad network's configuration.
JSONObject RewardedAdsId();
DevToDevConfig devToDevConfig();
/// The countries whose players report to it; nothing for all of them.
std::optional<std::vector<std::string>> devToDevCountries();
std::optional<AdjustConfig> adjustConfig();
ZendeskConfig Zendesk();

} // namespace GameConfig
