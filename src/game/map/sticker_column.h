#pragma once

#include "platform/scene/component.h"
#include "platform/ui/widgets.h"

#include <cstddef>
#include <vector>

class GGButton;
class Label;
class Sprite;
class SpriteWidget;

/// One of the map's sticker columns: a place for each sticker, top down.
///
/// A column shows as many stickers as its own places hold. When more run at once, its last place
/// turns into a folded sticker that counts the rest and, when tapped, opens them beside the column,
/// so that a sticker never goes missing for want of room.
class StickerColumn : public Component {
public:
    /// The first place from `first` on that holds no sticker; a new one behind the folded sticker
    /// when every place holds one.
    SceneObject& nextFreePlace(std::size_t first);

    bool isFoldoutShown() const { return isFoldoutShown_; }
    void setFoldoutShown(bool shown);

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void onUpdate() override;
    /// Whether a place shows a sticker now.
    static bool holdsSticker(const SceneObject& place);
    /// Puts the last place behind the folded sticker while it has company there, and counts what
    /// the fold-out holds.
    void arrange();

    Child<Widget> more_{this, "more"};
    Child<GGButton> moreButton_{this, "more/moreButton"};
    Child<SpriteWidget> moreIcon_{this, "more/moreButton/icon"};
    Child<Label> count_{this, "more/countBadge/count"};
    Child<Widget> foldout_{this, "more/foldout"};
    Ref<Sprite> foldedIcon_;
    Ref<Sprite> openIcon_;
    /// Every place in order: the column's own, then those made for the stickers beyond them.
    std::vector<Ref<Widget>> places_;
    std::size_t ownPlaces_ = 0;
    bool isFolded_ = false;
    bool isFoldoutShown_ = false;
};
