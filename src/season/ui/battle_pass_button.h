#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/gg_button.h"

class AttentionIcon;

/// The season pass's sticker on the map and on the boards: the season's countdown and a badge with
/// the rewards ready to take. A tap opens the season pop-up; the end of the countdown ends the
/// season as soon as nothing else holds the scene.
class BattlePassButton : public Component {
public:
    /// Made from the running season's sticker template under the parent; null without one.
    static Ref<BattlePassButton> create(SceneObject& parent);

    void init();
    void changeAttentionIconStatus(int readyToTakeItems);

private:
    void hide();

    Child<GGButton> battlePassButton_{this, "battlePassButton"};
    Child<BackwardTimer> battlePassBackwardTimer_{this, "battlePassBackwardTimer"};
    OptionalChild<AttentionIcon> attentionIcon_{this};
    bool isInit_ = false;
};

/// The board's holder of the sticker: it slides the sticker in towards the board for a moment
/// whenever a merge makes a reward of the season ready, and back to its place at the edge.
class BattlePassButtonSpawner : public Component {
public:
    void spawnButton();
    Task<void> showLevelUp();

private:
    void configure(const Attributes& attributes) override;

    Child<Widget> buttonPlace_{this, "buttonPlace"};
    /// From the place at rest to where the sticker shows itself.
    Vec2 slideBy_{-160, 0};
    float slideDuration_ = 0.3f;
    int visibleDelayMs_ = 1000;
    bool isShowing_ = false;
};
