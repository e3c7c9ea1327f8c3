#include "platform/base/lists.h"
#include "platform/base/strings.h"
#include "platform/device/application.h"
#include "platform/stand_ins/stand_ins.h"

#include <cstdlib>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

constexpr int API_LEVEL = 33;

std::string localeOverride;

/// "pt_BR.UTF-8" as "pt-BR".
std::string environmentLocale() {
    // The variables stand in POSIX order of precedence, and an empty one counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) {
            continue;
        }
        const std::string_view setting = value;
        const std::string_view name = setting.substr(0, setting.find_first_of(".@"));
        // Ends the search rather than trying the next variable: LC_ALL=C with LANG=de_DE gives
        // "en-US".
        if (name == "C" || name == "POSIX") {
            break;
        }
        return Strings::replaceAll(name, "_", "-");
    }
    return "en-US";
}

utsname systemNames() {
    utsname names{};
    uname(&names);
    return names;
}

} // namespace

std::string Device::locale() {
    return localeOverride.empty() ? environmentLocale() : localeOverride;
}

std::string Device::language() {
    return Strings::toLower(Strings::split(locale(), '-').front());
}

std::string Device::country() {
    const std::vector<std::string> fields = Strings::split(locale(), '-');
    // The last field counts, so "zh-Hant-TW" gives "TW", while "de" alone gives the empty text.
    return fields.size() > 1 ? Strings::toUpper(fields.back()) : "";
}

void Device::setLocale(std::string tag) {
    // An empty tag brings the environment's locale back.
    localeOverride = std::move(tag);
}

std::string Device::model() {
    const utsname names = systemNames();
    return std::string(names.sysname) + " " + names.machine;
}

std::string Device::operatingSystem() {
    const utsname names = systemNames();
    return std::string(names.sysname) + " " + names.release;
}

int Device::memoryMegabytes() {
    // The product is taken before the shift: 2097152 pages of 4096 bytes give 8192.
    return int(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE) >> 20);
}

std::vector<std::string> Device::installedPackages() {
    return StandIns::installedApps();
}

bool Device::launchPackage(std::string_view package) {
    if (!Lists::contains(installedPackages(), package)) {
        return false;
    }
    StandIns::launchApp(package);
    return true;
}

std::string Device::installerStore() {
    return {};
}

int Device::apiLevel() {
    return API_LEVEL;
}
