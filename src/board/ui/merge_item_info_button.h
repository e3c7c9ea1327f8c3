#pragma once

#include "app/widgets/gg_button.h"

struct MergeItem;
struct MergeSceneTheme;

/// Makes the button on its object open the info pop-up of an item: `<itemInfoButton>` in layouts.
class MergeItemInfoButton : public Component {
public:
    /// Without an item the button does nothing.
    void setItem(const MergeItem* newItem) { item_ = newItem; }
    void setTheme(const MergeSceneTheme& theme);
    void disableButton() { isButtonDisabled_ = true; }
    void enableButton() { isButtonDisabled_ = false; }

    /// Just before the pop-up is asked for.
    SignalVoid signalOnClick;

private:
    void onCreated() override;
    void onClick();

    Child<GGButton> button_{this};
    const MergeItem* item_ = nullptr;
    bool isButtonDisabled_ = false;
};
