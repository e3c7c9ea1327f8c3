#pragma once

#include "platform/base/weak.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite_widget.h"

/// A picture that covers the whole screen without being distorted.
class FullScreenBackground : public Component {
public:
    void setBackground(const Ref<Sprite>& sprite);

private:
    void onCreated() override;

    Child<SpriteWidget> background_{this};
};

/// A picture that is as high as the widget around it.
class FullScreenHeight : public Component {
public:
    void refreshHeight();

private:
    void onCreated() override;
    void onFirstFrame() override { refreshHeight(); }
    void onUpdate() override { refreshHeight(); }

    Child<SpriteWidget> background_{this};
    Weak<Widget> parentToAdjust_;
    float lastHeightAdjusted_ = -1;
};

/// A centred picture that grows until it fills the screen's height and width.
class CenterFillBackground : public Component {
public:
    void refresh();

private:
    void onFirstFrame() override { refresh(); }

    Child<SpriteWidget> background_{this};
};

/// Pins its widget to the whole screen, or to another widget.
class AnchorFullScreen : public Component {
public:
    void AttachTo(Widget& root);
    void AttachToRoot();

private:
    void configure(const Attributes& attributes) override;
    float inset() const;

    Child<Widget> widget_{this};
    bool usePadding_ = false;
};
