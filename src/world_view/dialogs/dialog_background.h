#pragma once

#include "world_view/dialogs/dialog_hero_viewers.h"

/// Where a dialog's heroes are when they are not in the room: a picture behind the right one, or
/// behind both.
class DialogBackground : public Component {
public:
    /// Brings in the first background that the dialog names, if it names any.
    Task<void> showInitial(const SerDialog& dialog);
    /// Follows the hero on the right. Only `showInitial` brings a picture into view.
    void updateBackground(const SerDialogPhrase& phrase, DialogRole role);
    void hide();

private:
    void onCreated() override { clear(); }
    /// Tells which kind it is; nothing for a phrase without a known hero.
    std::optional<DialogBackgroundType> setBackground(const SerDialogPhrase& phrase);
    void clear();

    Child<Widget> halfHolder_{this, "halfScreenHolder"};
    Child<Widget> halfSlider_{this, "halfScreenSlider"};
    Child<SpriteWidget> half_{this, "halfScreen"};
    Child<SpriteWidget> full_{this, "fullScreen"};
};
