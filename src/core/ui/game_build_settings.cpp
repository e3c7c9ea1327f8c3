/*
 * Builds what packaging needs: permission texts in two languages, drawn from one table so that
 * both have the same keys in the same order, and lists of names numbered from a pattern.
 */
#include "core/ui/game_build_settings.h"

#include "platform/base/strings.h"

namespace {

struct Permission {
    const char* key;
    const char* english;
    const char* chinese;
};

// A row must fill all three columns, since one left out would be a null pointer, which cannot
// become a std::string.
constexpr Permission PERMISSIONS[] = {
    {"NSCalendarsUsageDescription", "Some ad content may access calendar",
     "部分广告内容可能会访问日历"},
    {"NSPhotoLibraryUsageDescription", "Some ad content may access photo library",
     "部分广告内容可能会访问图片库"},
    {"NSBluetoothPeripheralUsageDescription", "Some ad content may access bluetooth",
     "部分广告内容可能会访问蓝牙"},
    {"NSLocationAlwaysUsageDescription", "The game never uses location of the devices",
     "游戏从不使用设备的位置"},
    {"NSLocationWhenInUseUsageDescription", "The game never uses location of the devices",
     "游戏从不使用设备的位置"},
    {"NSUserTrackingUsageDescription",
     "This only uses device info for less annoying, more relevant ads.",
     "这只会将设备信息用于不那么烦人、更相关的广告。"},
};

// The pointer to member picks the column, so one loop serves both languages.
GameBuildSettings::UsageDescriptions describe(const char* Permission::* language) {
    GameBuildSettings::UsageDescriptions descriptions;
    for (const Permission& permission : PERMISSIONS) {
        descriptions.set(permission.key, permission.*language);
    }
    return descriptions;
}

} // namespace

const GameBuildSettings::UsageDescriptions& GameBuildSettings::englishUsageDescriptions() {
    // Built at the first call and kept, so the reference stays good for later callers.
    static const UsageDescriptions descriptions = describe(&Permission::english);
    return descriptions;
}

const GameBuildSettings::UsageDescriptions& GameBuildSettings::chineseUsageDescriptions() {
    static const UsageDescriptions descriptions = describe(&Permission::chinese);
    return descriptions;
}

std::vector<std::string> GameBuildSettings::generateSchemaList(std::string_view pattern, int min,
                                                               int max) {
    std::vector<std::string> schemas;
    // The index is wider than int, so that a max at the top of int's range still ends the loop.
    // From 1 to 3, app{index} gives app1, app2 and app3; a min above max gives an empty list.
    for (std::int64_t index = min; index <= max; ++index) {
        schemas.push_back(Strings::replaceAll(pattern, "{index}", std::to_string(index)));
    }
    return schemas;
}
