#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite_widget.h"

/// Shows a picture from the web on its sprite widget, which keeps what it has until that arrives.
/// Each address is downloaded once, however many wait for it.
class WebSprite : public Component {
public:
    /// Downloads a picture and keeps it for as long as the game runs.
    static void preloadImage(const std::string& url);

    const std::string& spriteUrl() const { return url_; }
    /// The empty address, and the one it has, change nothing.
    void setSpriteUrl(const std::string& url);
    /// Shows a picture that is at hand, such as a placeholder.
    void setSprite(const Ref<Sprite>& sprite);
    void setSpriteDepth(int depth) { showSpriteAt_->setDepth(depth); }
    /// Keeps the pictures that it asks for from now on, as `preloadImage` does.
    void setPutInCache(bool keep) { putInCache_ = keep; }

private:
    void configure(const Attributes& attributes) override;
    void onFirstFrame() override { setSpriteUrl(url_.empty() ? defaultUrl_ : url_); }

    Child<SpriteWidget> showSpriteAt_{this};
    std::string url_;
    std::string defaultUrl_;
    bool putInCache_ = false;
};
