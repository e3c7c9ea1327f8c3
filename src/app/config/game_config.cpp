/*
 * Supplies the game's version, page addresses, backend configuration and ad identifiers, many of
 * them from a JSON file beside the program. Values that must be present go through setting, which
 * throws if one is lacking. Unless the local backend is on, setBackendUrl has to be called before
 * NewBackendConfig or InviteUrl.
 */
#include "app/config/game_config.h"

#include "core/util/is_package_installed.h"
#include "platform/base/build_kind.h"
#include "platform/base/files.h"
#include "platform/device/preferences.h"
#include "services/ads/app_lovin.h"

namespace GameConfig {
namespace {

constexpr std::string_view APPLICATION_VERSION = "1.00.001";
constexpr std::size_t VERSION_LENGTH = 8;
constexpr const char* SETTINGS_FILE = "config/glamfold.json";
constexpr const char* USE_LOCAL_BACKEND_KEY = "GameConfig.useLocalBackend";
constexpr const char* LOCAL_BACKEND_URL = "http://127.0.0.1:30004";

std::string backendUrl;

JSONObject readSettings() {
    const auto text = Files::read(Files::besideProgram(SETTINGS_FILE));
    const auto object = JSONType::parse(text.value_or("")).toObject();
    if (!object) {
        throw std::runtime_error(std::string(SETTINGS_FILE) + " is missing or damaged");
    }
    return *object;
}

std::string pageUrl(const std::string& name) {
    return "file://" + Files::besideProgram("content/pages/" + name);
}

} // namespace

const JSONObject& settings() {
    // Loaded at the first call and kept until the program ends. If loading throws, the next call
    // tries again.
    static const JSONObject loaded = readSettings();
    return loaded;
}

std::string setting(std::string_view name) {
    std::string value = settings().get<std::string>(name);
    // An empty value counts as missing, so callers never receive one.
    if (value.empty()) {
        throw std::runtime_error(SETTINGS_FILE + (" lacks " + std::string(name)));
    }
    return value;
}

std::string GameVersion() {
    // The present version has exactly eight characters and comes out whole; a longer one would be
    // cut.
    return std::string(APPLICATION_VERSION.substr(0, VERSION_LENGTH));
}

ApplicationPackage PackageId() {
    return {.androidPackage = std::string(PACKAGE_NAME_WORLDWIDE),
            .iosAppStoreId = setting("appStoreId")};
}

std::string PrivacyPolicyUrl() {
    return pageUrl("privacy.html");
}

std::string TermsOfServiceUrl() {
    return pageUrl("terms.html");
}

void setBackendUrl(std::string url) {
    backendUrl = std::move(url);
    // Drops one closing slash, since InviteUrl adds a path that begins with its own.
    if (backendUrl.ends_with('/')) {
        backendUrl.pop_back();
    }
}

bool useLocalBackend() {
    // Outside a development build the stored preference has no effect.
    return IS_DEV_BUILD && Preferences::getInt(USE_LOCAL_BACKEND_KEY) != 0;
}

void setUseLocalBackend(bool isOn) {
    if (isOn != useLocalBackend()) {
        Preferences::setInt(USE_LOCAL_BACKEND_KEY, isOn);
    }
}

BackendConfig NewBackendConfig() {
    // Built afresh at each call, so it follows later changes to the address or the switch.
    return {useLocalBackend() ? LOCAL_BACKEND_URL : backendUrl, setting("encryptionKey")};
}

std::string InviteUrl() {
    // The part in braces stays in the result as it is written.
    return NewBackendConfig().apiBaseUrl + "/invite/{userId}";
}

JSONObject RewardedAdsId() {
    return AdsAppLovin::create(setting("adsSdkKey"), setting("rewardedAdUnit"),
                               setting("interstitialAdUnit"), PrivacyPolicyUrl(), std::nullopt);
}

} // namespace GameConfig
