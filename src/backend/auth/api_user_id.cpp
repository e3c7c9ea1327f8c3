#include "backend/auth/api_user_id.h"

#include "core/storage/key_value.h"
#include "framework/bootstrap/authentication_id_storage.h"
#include "framework/patterns/manager.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"

namespace ApiUserId {
namespace {

constexpr const char* NEW_USER_ID_KEY = "UID5";
constexpr std::uint32_t FIRST_NUMBER = 10'000'000;
constexpr std::uint32_t NUMBER_COUNT = 80'000'000;

struct CachedId : Singleton<CachedId> {
    std::string text;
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

std::string readUserDeviceId() {
    std::string id = AuthenticationIdStorage::readAndSyncUserId(NEW_USER_ID_KEY).value_or("");
    if (id.empty()) {
        id = generateRandomDeviceId();
        saveDeviceId(id);
    }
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

} // namespace ApiUserId
