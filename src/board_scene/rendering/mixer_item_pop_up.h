#pragma once

#include <vector>

#include "catalog/merge_item_quantity.h"
#include "core/callbacks/signal.h"
#include "platform/scene/component.h"

class SpriteWidget;
class Widget;
struct MergeSceneTheme;

/// The speech bubble over a mixer that lists what it still needs.
class MixerItemPopUp : public Component {
public:
    void init(const MergeSceneTheme& theme);

    bool isVisible() const { return isVisible_; }
    /// Grows out of the mixer, which stands at that world position.
    void show(const std::vector<MergeItemRequirement>& requirements, Vec2 mixerPosition);
    void hide();
    /// Lists the requirements; with all of them met there is nothing to see.
    void refresh(const std::vector<MergeItemRequirement>& requirements);

    /// The player asks about one of the items.
    Signal<const MergeItem*> signalOnInfoClick;

private:
    void addRequirement(const MergeItemRequirement& requirement);
    void keepOnScreen();
    void scaleTo(float scale);

    Child<Widget> body_{this, "body"};
    Child<SpriteWidget> background_{this, "background"};
    Child<SpriteWidget> corner_{this, "corner"};
    Child<Widget> requirementsHolder_{this, "requirementsHolder"};
    std::vector<MergeItemRequirement> lastViewedRequirement_;
    Color countColor_;
    bool isVisible_ = false;
};
