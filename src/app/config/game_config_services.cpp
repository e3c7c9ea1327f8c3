/*
 * Builds the configurations of analytics, attribution and player support from the game's settings.
 * Nothing is cached here, and a text that is not set throws out of the function that asks for it.
 */
#include "app/config/game_config.h"
#include "app/support/zendesk_help.h"
#include "core/json/json.h"
#include "platform/base/build_kind.h"
#include "services/analytics/analytics_configs.h"

namespace GameConfig {

DevToDevConfig devToDevConfig() {
    return {setting("analyticsAppId"), setting("analyticsSecret"), 0.3f};
}

std::optional<std::vector<std::string>> devToDevCountries() {
    // A list is given, so only players in these countries report; an empty optional would mean all
    // countries.
    return std::vector<std::string>{"us"};
}

std::optional<AdjustConfig> adjustConfig() {
    AdjustConfig config{
        .isDebug = IS_DEV_BUILD, .appToken = setting("adjustAppToken"), .automaticDelivery = false};
    // The loop's own initialiser keeps the tokens alive while its references point into them.
    for (const auto tokens = settings().get<JSONObject>("adjustEventTokens");
         const auto& [event, token] : tokens) {
        config.events.push_back({event, token.as<std::string>()});
    }
    return config;
}

ZendeskConfig Zendesk() {
    return {setting("supportDeskUrl"), setting("supportDeskAppId"), setting("supportDeskClientId")};
}

} // namespace GameConfig
