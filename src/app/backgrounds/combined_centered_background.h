#pragma once

#include "platform/scene/component.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite_widget.h"

/// A picture as high as the screen. Where the screen is wider it goes on in mirrored copies at both
/// sides, over a tinted copy for a screen wider than all three; or, where the scene has its own
/// surroundings, those fill the screen behind it, so that a wide window shows where the scene is.
class CombinedCenteredBackground : public Component {
public:
    enum class Style { Normal, OnlyBackground };

    static constexpr int SOFTNESS_WIDTH = 16;
    static constexpr int EXTRA_WIDTH = 20;

    /// The width that the centred picture takes if it is then tall enough; 0 for none.
    static int preferredForegroundWidth();
    static void setPreferredForegroundWidth(int width);

    void init(const Ref<Sprite>& sprite, Style style = Style::Normal) {
        setBackground(sprite, style);
    }
    /// `surroundings`, if given, stand in for the mirrored copies and the tinted fill.
    void setBackground(const Ref<Sprite>& sprite, Style style = Style::Normal,
                       const Ref<Sprite>& surroundings = {});
    /// Puts it just under the layer of that depth.
    void setDepth(int parentDepth);
    SpriteWidget& foregroundWidget() const { return *foreground_; }

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void onLateUpdate() override;

    void refresh();
    void refreshForeground();
    void refreshFill();
    /// How much of the screen's width the picture, or the scene in front, covers by itself.
    float coveredWidth() const;
    void refreshSides();

    Child<Panel> rootPanel_{this, "fillPanel"};
    Child<Panel> foregroundPanel_{this, "foregroundPanel"};
    Child<SpriteWidget> foreground_{this, "foreground"};
    Child<SpriteWidget> background_{this, "fillPicture"};
    Child<SpriteWidget> leftSide_{this, "leftSide"};
    Child<SpriteWidget> rightSide_{this, "rightSide"};
    Child<SpriteWidget> leftShade_{this, "leftSide/shade"};
    Color fadeColor_;
    Ref<Sprite> surroundings_;
    Style style_ = Style::Normal;
    /// Whether the scene has given a picture in place of the layout's.
    bool isGiven_ = false;
    bool autoInit_ = false;
    /// The screen that it was last fitted to, so that it can follow a resized window.
    std::optional<Vec2> fittedScreen_;
    int fittedPreferredWidth_ = 0;
};
