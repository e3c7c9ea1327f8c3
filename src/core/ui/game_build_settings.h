#pragma once

#include "core/util/is_package_installed.h"
#include "platform/base/ordered.h"

#include <string>
#include <string_view>
#include <vector>

/// What packaging the game for a phone's store needs to know.
struct GameBuildSettings {
    /// From a permission's key to the reason that the player is given for it.
    using UsageDescriptions = OrderedMap<std::string, std::string>;

    static const UsageDescriptions& englishUsageDescriptions();
    static const UsageDescriptions& chineseUsageDescriptions();
    /// The pattern with "{index}" replaced by each number from `min` to `max`.
    static std::vector<std::string> generateSchemaList(std::string_view pattern, int min, int max);

    std::string iosAdMobAppId;
    std::vector<std::string> iosCreateOwnSchemas;
    std::vector<std::string> iosDeepLinkDomains;
    std::vector<std::string> iosRegisterSchemas;
    ApplicationPackage packageId;
    UsageDescriptions iosUsageDescription;
};

/// The name and package that a variant of the game is built under, beside the usual ones.
struct BuildVersionName {
    std::string targetGameName;
    std::string targetPackageId;
    std::string defaultGameName;
    std::string defaultPackageId;
};
