#pragma once

#include "app/widgets/gg_button.h"

/// The map's sticker that opens the wheel.
class DailyBonusButton : public Component {
public:
    static Ref<DailyBonusButton> create(SceneObject& parent);

    GGButton& button() const { return *button_; }

private:
    void onFirstFrame() override;

    Child<GGButton> button_{this};
};
