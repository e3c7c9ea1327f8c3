#pragma once

#include "platform/device/bundles.h"

/// Loads art by its address. A failure reaches whoever awaits, and is not logged here.
namespace AssetAddressLoader {

Task<Ref<Sprite>> loadAssetAsync(std::string spriteName);
/// Also answers a request that was made for that atlas.
Task<Ref<SpriteAtlas>> loadSpriteAtlasAsync(std::string bundle);

} // namespace AssetAddressLoader

namespace AssetAddressSupport {

/// From now on requests for atlases are kept until they can be answered.
void init();

} // namespace AssetAddressSupport
