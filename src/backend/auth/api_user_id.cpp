/*
 * Keeps one device id for the installation: cached in memory, stored through
 * `AuthenticationIdStorage`, and made anew when the storage yields none. `getUserDeviceId` goes to
 * the storage only while the cache is empty; setting and removing the id change both. After an id
 * had to be made, the recovery may tie it to the earlier player, and a loss from damaged storage
 * that it cannot mend is reported. `setRecovery` and `setLookup` must therefore come before the
 * first read to have a say in it.
 */
#include "backend/auth/api_user_id.h"

#include "backend/player/progress_loss.h"
#include "core/storage/key_value.h"
#include "core/util/process_wide.h"
#include "framework/bootstrap/authentication_id_storage.h"
#include "framework/patterns/manager.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/preferences.h"

#include <algorithm>

namespace ApiUserId {
namespace {

constexpr const char* NEW_USER_ID_KEY = "UID5";
// A random number below 80,000,000 added to 10,000,000 gives 10,000,000 to 89,999,999: eight
// digits without a leading zero, which `hasIdForm` insists on. Change these only together with
// that check.
constexpr std::uint32_t FIRST_NUMBER = 10'000'000;
constexpr std::uint32_t NUMBER_COUNT = 80'000'000;

// An empty text stands for "not read yet", so an empty id would be looked up again on each call.
struct CachedId : Singleton<CachedId> {
    std::string text;
};

/// Outlives the resets of the tests' processes, as the program sets it only once.
Recovery& programsRecovery() {
    static Recovery recovery;
    return recovery;
}

/// As the recovery.
Lookup& programsLookup() {
    static Lookup lookup;
    return lookup;
}

struct Recovered {
    bool wasRecovered = false;
};

std::string generateRandomDeviceId() {
    Log::info("[DeviceID] Generate random Device ID");
    return fmt::format("mb-{}-{}", FIRST_NUMBER + SecureRandom::below(NUMBER_COUNT),
                       Clock::nowMs());
}

// Flushed at once: if the id were lost with the process, the next start would make another, and
// the backend would see a different device.
void saveDeviceId(const std::string& id) {
    AuthenticationIdStorage::saveUserId(NEW_USER_ID_KEY, id);
    KeyValue::flush();
}

/// Gives the new id the player whose log-in was lost, where someone still knows that player.
bool recoverPlayer(const std::string& id, bool wereBothDamaged) {
    // Taken out before the checks, so that even a refused call uses it up. An id made later in the
    // same run, as after a log-out, then cannot be given the old player.
    const Recovery recovery = std::exchange(programsRecovery(), {});
    // Entries in the preferences mean that they were not lost as a whole, so a missing id alone
    // looks like a log-out and is left as one, unless the stored copies were damaged.
    if (!recovery || (Preferences::found() == Preferences::Found::Entries && !wereBothDamaged)) {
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
    // Must be asked before the sync below, which may write the missing copy back and so hide that
    // it was gone.
    const bool isInPreferences = !KeyValue::readString(NEW_USER_ID_KEY).empty();
    const AuthenticationIdStorage::StoredId stored = AuthenticationIdStorage::readAndSyncUserId(
        NEW_USER_ID_KEY, {.hasForm = hasIdForm, .isKnown = programsLookup()});
    if (stored.id) {
        processWide<Recovered>().wasRecovered = !isInPreferences;
        return *stored.id;
    }
    std::string id = generateRandomDeviceId();
    // Saved before the recovery runs, so that the id it ties to the player is already stored
    // should the process end in between.
    saveDeviceId(id);
    processWide<Recovered>().wasRecovered = recoverPlayer(id, stored.isDamaged);
    // A first start has nothing damaged and so reports nothing.
    if (stored.isDamaged && !processWide<Recovered>().wasRecovered) {
        // Nothing here knows the player any more, and the game must not start anew unannounced.
        ProgressLoss::report({.kind = ProgressLoss::Kind::AllOfIt, .isDamagedFileKept = true});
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

void setRecovery(Recovery recovery) {
    programsRecovery() = std::move(recovery);
}

void setLookup(Lookup lookup) {
    programsLookup() = std::move(lookup);
}

bool hasIdForm(std::string_view text) {
    // As `generateRandomDeviceId` makes them: "mb-", the random number, "-", the time in ms.
    const auto isDigits = [](std::string_view part, size_t least, size_t most) {
        return part.size() >= least && part.size() <= most &&
               std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    constexpr size_t NUMBER_DIGITS = 8;
    constexpr size_t MOST_TIME_DIGITS = 19;
    if (!text.starts_with("mb-")) {
        return false;
    }
    text.remove_prefix(3);
    const size_t dash = text.find('-');
    // After the prefix, "12345678-1700000000000" has its dash at index 8 and passes; "02345678-1"
    // fails on the leading zero, and "12345678-" on the empty time. The position is compared
    // first, so a text without a dash stops there, before `dash` is used to cut it.
    return dash == NUMBER_DIGITS && isDigits(text.substr(0, dash), NUMBER_DIGITS, NUMBER_DIGITS) &&
           text[0] != '0' && isDigits(text.substr(dash + 1), 1, MOST_TIME_DIGITS);
}

bool wasRecovered() {
    return processWide<Recovered>().wasRecovered;
}

} // namespace ApiUserId
