#pragma once

#include <string_view>

// The game's page on the social network, which the settings, the support desk and the like
// question open. The question itself is `LikeMiniRoute::miniRoute`.
namespace LikeMiniRoute {

/// In the network's app when it can, else in the browser.
void openGameGroup();
void openGroup(std::string_view pageId);

} // namespace LikeMiniRoute
