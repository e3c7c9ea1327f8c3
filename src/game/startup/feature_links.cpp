#include "game/startup/feature_links.h"

#include "board/discoveries/discoveries_manager.h"
#include "framework/patterns/provided.h"

void FeatureLinks::connect() {
    Provided<IPlaceholderItems>::set(makeRef<DiscoveredPlaceholders>());
}
