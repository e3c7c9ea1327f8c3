#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/gg_button.h"
#include "framework/subjects/subject_context.h"

/// Gift Rush's sticker on the map: it counts down to the end, and always opens the pop-up.
class GiftRushButton : public Component {
public:
    static Ref<GiftRushButton> create(SceneObject& place);

private:
    void onFirstFrame() override;
    void hide() { sceneObject().setActive(false); }

    Child<GGButton> button_{this};
    Child<BackwardTimer> timer_{this};
    ManualSubjectContext context_;
};
