/*
 * Keeps the oldest version that may log in, shared between threads behind a mutex, and compares
 * dotted versions as lists of numbers.
 */
#include "server/game_versions.h"

#include "platform/base/strings.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace server::GameVersions {
namespace {

std::mutex oldestMutex;
std::string oldestAllowed;

std::vector<int> numbersOf(std::string_view version) {
    std::vector<int> numbers;
    for (const std::string& part : Strings::split(version, '.')) {
        numbers.push_back(Strings::parseInt(part).value_or(0));
    }
    return numbers;
}

} // namespace

void setOldestAllowed(std::string version) {
    const std::lock_guard lock(oldestMutex);
    oldestAllowed = std::move(version);
}

bool mustUpdate(std::string_view version) {
    const std::lock_guard lock(oldestMutex);
    return !oldestAllowed.empty() && isOlder(version, oldestAllowed);
}

bool isOlder(std::string_view version, std::string_view than) {
    std::vector<int> mine = numbersOf(version);
    std::vector<int> theirs = numbersOf(than);
    // The shorter list is filled with zeros, because a vector that is the beginning of another
    // compares as less: "1" against "1.0" becomes {1, 0} against {1, 0}, and neither is older.
    const std::size_t length = std::max(mine.size(), theirs.size());
    mine.resize(length);
    theirs.resize(length);
    return mine < theirs;
}

} // namespace server::GameVersions
