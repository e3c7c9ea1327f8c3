#pragma once

#include "platform/base/object.h"

#include <string>

class ILoadingTaskV2;

/// The game's account at the support desk.
struct ZendeskConfig {
    std::string zendeskUrl;
    std::string appId;
    std::string clientId;
};

/// The support desk, with the game's community page to fall back on.
namespace ZendeskHelp {

using Config = ZendeskConfig;

/// The task "Zendesk", to be forked. Only its first run in a process starts the desk.
Ref<ILoadingTaskV2> getLoadingTask(Config newConfig);
bool isFeatureEnabled();
bool isReady();

/// The support pop-up, or the community page while the desk is switched off or not ready.
void open();

} // namespace ZendeskHelp
