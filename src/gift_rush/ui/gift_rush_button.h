#pragma once

#include "app/widgets/countdown_sticker.h"

/// Gift Rush's sticker on the map: it counts down to the end, and always opens the pop-up.
class GiftRushButton : public CountdownSticker {
public:
    static Ref<GiftRushButton> create(SceneObject& place);

private:
    void onFirstFrame() override;
};
