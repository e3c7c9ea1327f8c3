#include "game/startup/feature_links.h"

#include "board/discoveries/discoveries_manager.h"
#include "framework/patterns/provided.h"
#include "social/analytics/managers_game_state.h"

void FeatureLinks::connect() {
    Provided<IPlaceholderItems>::set(makeRef<DiscoveredPlaceholders>());
    Provided<IAnalyticsGameState>::set(makeRef<ManagersGameState>());
}
