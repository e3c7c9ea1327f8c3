#include "backend/auth/api_user_id.h"

#include "core/storage/key_value.h"
#include "core/util/process_wide.h"
#include "framework/bootstrap/authentication_id_storage.h"
#include "framework/patterns/manager.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/preferences.h"

namespace ApiUserId {
namespace {

constexpr const char* NEW_USER_ID_KEY = "UID5";
constexpr std::uint32_t FIRST_NUMBER = 10'000'000;
constexpr std::uint32_t NUMBER_COUNT = 80'000'000;

struct CachedId : Singleton<CachedId> {
    std::string text;
};

/// Outlives the resets of the tests' processes, as the program sets it only once.
Recovery& programsRecovery() {
    static Recovery recovery;
    return recovery;
}

struct Recovered {
    bool wasRecovered = false;
};

std::string generateRandomDeviceId() {
    Log::info("[DeviceID] Generate random Device ID");
    return fmt::format("mb-{}-{}", FIRST_NUMBER + SecureRandom::below(NUMBER_COUNT),
                       Clock::nowMs());
}

void saveDeviceId(const std::string& id) {
    AuthenticationIdStorage::saveUserId(NEW_USER_ID_KEY, id);
    KeyValue::flush();
}

/// Gives the new id the player whose log-in was lost, where someone still knows that player.
bool recoverPlayer(const std::string& id) {
    const Recovery recovery = std::exchange(programsRecovery(), {});
    if (!recovery || Preferences::found() == Preferences::Found::Entries) {
        return false;
    }
    bool isRecovered = false;
    Log::guard([&] { isRecovered = recovery(id); });
    if (isRecovered) {
        Log::warning("[DeviceID] The id was lost; the new one logs in to the same player");
    }
    return isRecovered;
}

std::string readUserDeviceId() {
    const bool isInPreferences = !KeyValue::readString(NEW_USER_ID_KEY).empty();
    std::string id = AuthenticationIdStorage::readAndSyncUserId(NEW_USER_ID_KEY).value_or("");
    if (!id.empty()) {
        processWide<Recovered>().wasRecovered = !isInPreferences;
        return id;
    }
    id = generateRandomDeviceId();
    saveDeviceId(id);
    processWide<Recovered>().wasRecovered = recoverPlayer(id);
    return id;
}

} // namespace

std::string getUserDeviceId() {
    if (!hasDeviceId()) {
        CachedId::Instance().text = readUserDeviceId();
    }
    return CachedId::Instance().text;
}

bool hasDeviceId() {
    return !CachedId::Instance().text.empty();
}

void setUserDeviceId(const std::string& id) {
    CachedId::Instance().text = id;
    saveDeviceId(id);
}

void removeUserDeviceId() {
    CachedId::removeInstance();
    AuthenticationIdStorage::deleteUserId(NEW_USER_ID_KEY);
    KeyValue::flush();
}

void setRecovery(Recovery recovery) {
    programsRecovery() = std::move(recovery);
}

bool wasRecovered() {
    return processWide<Recovered>().wasRecovered;
}

} // namespace ApiUserId
