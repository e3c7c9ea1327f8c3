/*
 * Opens a page of the social network, through a link to its app if that is installed and a web
 * address otherwise.
 */
#include "app/support/community_page.h"

#include "app/config/game_config.h"
#include "core/util/is_package_installed.h"

#include <fmt/core.h>

namespace {

constexpr std::string_view NETWORK_APP_PACKAGE = "com.facebook.katana";

} // namespace

void LikeMiniRoute::openGameGroup() {
    openGroup(GameConfig::setting("socialPageId"));
}

void LikeMiniRoute::openGroup(std::string_view pageId) {
    if (IsPackageInstalled::isPackageInstalled(NETWORK_APP_PACKAGE)) {
        IsPackageInstalled::openUrl(fmt::format("fb://page/{}", pageId));
        return;
    }
    // The setting and the id are joined as they stand, so the setting must bring its own
    // separator.
    IsPackageInstalled::openUrl(fmt::format("{}{}/", GameConfig::setting("socialWebRoot"), pageId));
}
