/*
 * Fills the record that packaging reads, taking the keys and domains from the game's settings and
 * the schemas, texts and Android package from the region. The region is fixed at compile time, so
 * one build yields the settings of one market. A setting that is missing throws, and then no
 * record is returned.
 */
#include "app/config/game_config.h"
#include "core/json/json.h"
#include "core/ui/game_build_settings.h"

namespace GameConfig {
namespace {

constexpr bool IS_CHINA = GameRegionConfig::isRegion(GameRegion::China);
constexpr int SCHEMA_COUNT = 100;

} // namespace

GameBuildSettings buildSettings() {
    // Designated initialisers must keep the order in which GameBuildSettings declares its fields.
    GameBuildSettings build{
        .iosAdMobAppId = setting("mobileAdsAppId"),
        .iosCreateOwnSchemas = {IS_CHINA ? "gameCorvana17cn" : "gameCorvana17",
                                IS_CHINA ? "cn-glamfold" : "glamfold"},
        .iosDeepLinkDomains = settings().readArrayString("deepLinkDomains"),
        .iosRegisterSchemas = GameBuildSettings::generateSchemaList(
            IS_CHINA ? "gameCorvana{index}cn" : "gameCorvana{index}", 1, SCHEMA_COUNT),
        .packageId = PackageId(),
        .iosUsageDescription = IS_CHINA ? GameBuildSettings::chineseUsageDescriptions()
                                        : GameBuildSettings::englishUsageDescriptions()};
    // Has to follow the initialiser, which sets the whole packageId from PackageId() and would
    // otherwise overwrite this choice.
    build.packageId.androidPackage = IS_CHINA ? PACKAGE_NAME_CHINA : PACKAGE_NAME_WORLDWIDE;
    return build;
}

} // namespace GameConfig
