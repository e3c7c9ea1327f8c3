/*
 * Treats the sprites under a common name prefix as a bundle and plays out its download without any
 * network. A download's size is settled first, then a coroutine raises the byte count once a frame
 * in an object shared with the caller. The hosting mode and the list of fetched bundles decide
 * together what still counts as missing.
 */
#include "platform/device/bundles.h"

#include "platform/base/lists.h"
#include "platform/base/main_loop.h"
#include "platform/render/sprite.h"

#include <fmt/core.h>

#include <stdexcept>

namespace {

/// Nobody knows the size of a bundle that is not there, but it is more than nothing.
constexpr int64_t UNKNOWN_SIZE = 1;

Callback<void(const std::string&, Bundles::AtlasCallback)> atlasRequestHandler;

// The slash ends the folder's name, so "story/episode-1" is not found through the sprites of
// "story/episode-10".
bool isInstalled(std::string_view bundle) {
    return !Sprite::names(fmt::format("{}/", bundle)).empty();
}

constexpr int64_t HOSTED_SIZE = 6 * 1024 * 1024;
constexpr int HOSTED_FRAMES = 120;

Bundles::Hosting currentHosting = Bundles::Hosting::Installed;
std::vector<std::string> fetchedBundles;

// The name is taken by value because the coroutine outlives the call that started it.
Task<void> fetch(std::string bundle, Ref<BundleDownload> download) {
    // Fixed before the first wait. A missing bundle has a total of 1, and 1 / 2 is 0, so it ends
    // at 0 of 1 bytes and fails; an installed one with nothing to fetch ends at 0 of 0 and
    // succeeds.
    const int64_t reach = currentHosting == Bundles::Hosting::Slow && isInstalled(bundle)
                              ? download->totalBytes
                              : download->totalBytes / 2;
    do {
        co_await nextFrame();
        // The step is 6291456 / 120, cut to 52428, so 96 bytes remain after 120 frames. One more
        // frame adds them, and the minimum stops it from overshooting.
        download->downloadedBytes =
            std::min(download->downloadedBytes + HOSTED_SIZE / HOSTED_FRAMES, reach);
    } while (download->downloadedBytes < reach);

    download->isDone = true;
    download->succeeded = download->downloadedBytes == download->totalBytes;
    if (download->succeeded) {
        fetchedBundles.push_back(bundle);
    }
}

} // namespace

Ref<Sprite> SpriteAtlas::sprite(std::string_view spriteName) const {
    return Sprite::find(fmt::format("{}/{}", name_, spriteName));
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names = Sprite::names(name_ + "/");
    for (std::string& name : names) {
        // Drops the bundle's name and its slash, leaving names that sprite() accepts.
        name.erase(0, name_.size() + 1);
    }
    return names;
}

int64_t Bundles::downloadSize(std::string_view bundle) {
    // Comes before the hosting mode, so a missing bundle never reports 0, which would pass for
    // installed.
    if (!isInstalled(bundle)) {
        return UNKNOWN_SIZE;
    }
    const bool isAtHand =
        currentHosting == Hosting::Installed || Lists::contains(fetchedBundles, bundle);
    return isAtHand ? 0 : HOSTED_SIZE;
}

Task<int64_t> Bundles::downloadSizeAsync(std::string bundle) {
    co_await nextFrame();
    co_return downloadSize(bundle);
}

Ref<BundleDownload> Bundles::download(std::string_view bundle) {
    const auto download = makeRef<BundleDownload>();
    download->totalBytes = downloadSize(bundle);
    fetch(std::string(bundle), download);
    return download;
}

void Bundles::setHosting(Hosting hosting) {
    currentHosting = hosting;
    fetchedBundles.clear();
}

Task<Ref<SpriteAtlas>> Bundles::loadAtlas(std::string bundle) {
    co_await nextFrame();
    if (!isInstalled(bundle)) {
        throw std::runtime_error(fmt::format("The bundle \"{}\" is not installed", bundle));
    }
    co_return makeRef<SpriteAtlas>(std::move(bundle));
}

Task<Ref<Sprite>> Bundles::loadSprite(std::string name) {
    co_await nextFrame();
    co_return Sprite::get(name);
}

void Bundles::requestAtlas(const std::string& bundle, AtlasCallback onAtlas) {
    atlasRequestHandler(bundle, std::move(onAtlas));
}

// There is one handler at a time; a new one replaces the last.
void Bundles::setAtlasRequestHandler(Callback<void(const std::string&, AtlasCallback)> handler) {
    atlasRequestHandler = std::move(handler);
}
