/*
 * Downloads pictures and hands them to sprite widgets, with one shared `WebPicture` for each
 * address in a process-wide map. `setSpriteUrl` and `preloadImage` both find that entry and call
 * `request`, which starts or joins the download, delivers the sprite and later counts its user
 * off. A picture not marked permanent is let go when the count reaches zero, while its entry stays
 * in the map.
 */
#include "app/widgets/web_sprite.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/strings.h"
#include "platform/device/http.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"

#include <map>

REGISTER_COMPONENT(WebSprite);

namespace {

constexpr float KEEP_SECONDS = 5;
constexpr int TIMEOUT_SECONDS = 60;

/// An address may come from another player's profile. The HTTP client holds redirects to the same.
bool isWebAddress(std::string_view url) {
    // The scheme is compared in lower case, so capitals in it do not matter. An empty address
    // fails both tests.
    const std::string lowered = Strings::toLower(url);
    return lowered.starts_with("http://") || lowered.starts_with("https://");
}

Task<Ref<Sprite>> downloadTexture(std::string url) {
    if (!isWebAddress(url)) {
        Log::warning("[WebSprite] not a web address");
        co_return {};
    }
    const HttpResponse response =
        co_await Http::send({.url = url, .timeoutSeconds = TIMEOUT_SECONDS});
    if (response.result != HttpResponse::Result::Success) {
        Log::warning("[WebSprite] {}", response.error);
        co_return {};
    }
    std::optional<Image> image = Image::decode(response.body);
    // A refused address, a failed request and a body that cannot be decoded all end in an empty
    // reference, which `request` takes as leave to download again.
    co_return image ? Sprite::fromImage(url, std::move(*image)) : nullptr;
}

/// The picture at one address, shared by all who ask for it.
class WebPicture : public Object {
public:
    static WebPicture& at(const std::string& url) {
        Ref<WebPicture>& picture = processWide<std::map<std::string, Ref<WebPicture>>>()[url];
        if (!picture) {
            picture = makeRef<WebPicture>(url);
        }
        return *picture;
    }

    explicit WebPicture(std::string url) : url_(std::move(url)) {}

    // Nothing clears the mark, so one caller that wants the picture kept decides for all who share
    // it.
    void putToCache() { isPermanent_ = true; }

    /// Calls back at once if the picture is there, and never if its download fails.
    Task<void> request(Callback<void(const Ref<Sprite>&)> onArrived) {
        // A download that is running or has brought a sprite is shared; one that ended without a
        // sprite is started anew by the next request.
        if (!download_.isValid() || (download_.isDone() && !download_.result())) {
            download_ = downloadTexture(url_);
        }
        ++users_;
        // This handle stays with the download that the caller joined, even if `download_` is
        // assigned anew.
        const Task<Ref<Sprite>> download = download_;
        if (const Ref<Sprite> sprite = co_await download) {
            onArrived(sprite);
        }
        // Each request holds the picture for five more seconds. If two are served at 0 and 3
        // seconds, the count falls to 1 at 5 seconds and to 0 at 8, and only then is the picture
        // released.
        co_await delaySeconds(KEEP_SECONDS);
        if (--users_ == 0 && !isPermanent_) {
            download_ = {};
        }
    }

private:
    std::string url_;
    Task<Ref<Sprite>> download_;
    int users_ = 0;
    bool isPermanent_ = false;
};

} // namespace

void WebSprite::preloadImage(const std::string& url) {
    WebPicture& picture = WebPicture::at(url);
    picture.putToCache();
    picture.request({});
}

void WebSprite::configure(const Attributes& attributes) {
    attributes.read("defaultUrl", defaultUrl_);
    attributes.read("putInCache", putInCache_);
}

void WebSprite::setSpriteUrl(const std::string& url) {
    if (url.empty() || url == url_) {
        return;
    }
    // Must come before `request`, which may call back at once: the callback compares its address
    // with `url_` and would otherwise drop the sprite.
    url_ = url;
    WebPicture& picture = WebPicture::at(url);
    if (putInCache_) {
        picture.putToCache();
    }
    picture.request(weakly(this, [this, url](const Ref<Sprite>& sprite) {
        // If the address changed from A to B while A was loading, A's late arrival is ignored.
        if (url == url_) {
            setSprite(sprite);
        }
    }));
}

// Leaves `url_` as it is, so a download still under way replaces the sprite set here.
void WebSprite::setSprite(const Ref<Sprite>& sprite) {
    if (auto* button = showSpriteAt_->component<Button>()) {
        button->setAllSprites(sprite);
    } else {
        showSpriteAt_->setSprite(sprite);
    }
}
