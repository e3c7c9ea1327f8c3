#pragma once

#include "app/widgets/gg_button.h"

/// The shop button of the currency bar. It wears a badge until its first tap on a day whose deals
/// the player has not seen yet.
class GameStoreButton : public Component {
public:
    GGButton& storeButton() const { return *storeButton_; }

    SignalVoid signalOnClick;

private:
    void onFirstFrame() override;

    Child<GGButton> storeButton_{this};
    Child<SceneObject> attentionIcon_{this, "attention"};
};
