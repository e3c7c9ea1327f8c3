/*
 * Loads sprites and atlases from bundles and passes a loaded atlas to the callback stored under
 * its name. One process-wide object registers the request handler in its constructor, so init must
 * come before the requests it is to catch.
 */
#include "framework/assets/asset_address_loader.h"

#include "core/util/process_wide.h"
#include "platform/base/weak.h"

#include <map>

namespace {

/// The latest request for each atlas. An answered one stays, and is answered again by the next
/// load.
class SpriteAtlasRequestCallbacks : public Object {
public:
    SpriteAtlasRequestCallbacks() {
        Bundles::setAtlasRequestHandler(
            weakly(this, [this](const std::string& name, Bundles::AtlasCallback callback) {
                requestCallbacks_[name] = std::move(callback);
            }));
    }

    void callRequestCallback(const Ref<SpriteAtlas>& atlas) const {
        // The key is the atlas's own name, not the bundle it was loaded from; an atlas without a
        // request is skipped.
        if (const auto found = requestCallbacks_.find(atlas->name());
            found != requestCallbacks_.end()) {
            found->second(atlas);
        }
    }

private:
    std::map<std::string, Bundles::AtlasCallback> requestCallbacks_;
};

} // namespace

Task<Ref<Sprite>> AssetAddressLoader::loadAssetAsync(std::string spriteName) {
    return Bundles::loadSprite(std::move(spriteName));
}

Task<Ref<SpriteAtlas>> AssetAddressLoader::loadSpriteAtlasAsync(std::string bundle) {
    const Ref<SpriteAtlas> atlas = co_await Bundles::loadAtlas(std::move(bundle));
    // A failed load leaves at the await above, so the stored request is kept for a later attempt.
    processWide<SpriteAtlasRequestCallbacks>().callRequestCallback(atlas);
    co_return atlas;
}

void AssetAddressSupport::init() {
    processWide<SpriteAtlasRequestCallbacks>();
}
