#pragma once

#include "platform/base/callback.h"
#include "platform/base/object.h"
#include "platform/base/task.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Sprite;

/// The sprites of one bundle.
class SpriteAtlas : public Object {
public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    /// By its name within the bundle ("room/sofa"); empty when there is none.
    Ref<Sprite> sprite(std::string_view spriteName) const;
    /// The names within the bundle, sorted.
    std::vector<std::string> spriteNames() const;

private:
    std::string name_;
};

/// The progress of a bundle's download, to be polled once a frame.
class BundleDownload : public Object {
public:
    bool isDone = false;
    bool succeeded = false;
    int64_t downloadedBytes = 0;
    int64_t totalBytes = 0;
};

/// Art that is addressed by episode: a bundle is a folder of sprites, such as "story/episode-1".
/// On a desktop every bundle is installed with the game, so there is nothing to download, and the
/// download of one that is missing fails.
namespace Bundles {

/// The bytes still to fetch: 0 for an installed bundle.
int64_t downloadSize(std::string_view bundle);
Task<int64_t> downloadSizeAsync(std::string bundle);
Ref<BundleDownload> download(std::string_view bundle);

/// How downloads go, for tests and the driver.
enum class Hosting {
    /// Nothing needs fetching.
    Installed,
    /// Each bundle must be fetched once, which takes two seconds.
    Slow,
    /// The same, but every download breaks off half way.
    Failing,
};
/// Forgets what was fetched before.
void setHosting(Hosting hosting);

/// Completes in the next frame; throws when the bundle is not installed.
Task<Ref<SpriteAtlas>> loadAtlas(std::string bundle);
/// The same for one sprite, by its full name.
Task<Ref<Sprite>> loadSprite(std::string name);

/// Asks for an atlas without loading it: whoever hears the request answers once it is loaded.
using AtlasCallback = Callback<void(const Ref<SpriteAtlas>&)>;
void requestAtlas(const std::string& bundle, AtlasCallback onAtlas);
/// Sets who hears of such requests.
void setAtlasRequestHandler(Callback<void(const std::string&, AtlasCallback)> handler);

} // namespace Bundles
